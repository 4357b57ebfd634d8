#pragma once
// Turns the start of a touch into a point of the play area for the claw: the touch is cast through the main
// camera onto the tap plane one unit above the floor. Touches on the UI, touches before the level starts and
// touches once the level is won or lost are ignored.
#include "engine/core/Event.hpp"
#include "game/runtime/GameSystemBase.hpp"

#include <glm/glm.hpp>

#include <functional>

namespace clawline::game {

class GameSpecificInputManager final : public GameSystemBase<GameSpecificInputManager> {
public:
    // Height of the tap plane above the floor.
    static constexpr float InputPlaneHeight = 1.f;

    // Raised with the point of the tap plane under an accepted touch.
    engine::Event<glm::vec3> InputReceived;

    // Whether the level has let touches through.
    bool IsEnabled() const noexcept { return _isEnabled; }
    // Lets touches through from now on (the level start) or not.
    void SetEnabled(bool enabled) noexcept { _isEnabled = enabled; }
    // The same as SetEnabled.
    void ToggleInput(bool isEnabled) noexcept { _isEnabled = isEnabled; }
    // Touches are held back while `isLevelOver` holds: the level hands it over when it starts (won or lost).
    void SetLevelOverCheck(std::function<bool()> isLevelOver) { _isLevelOver = std::move(isLevelOver); }
    // Enabled, and the level is neither won nor lost.
    bool IsInputEnabled() const;

    // A touch started at a viewport point; `onUI` tells whether it started on the UI.
    void OnTouchStarted(glm::vec2 touchPosition, bool onUI);

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    struct Plane {
        glm::vec3 normal;
        float distance;
    };

    bool _isEnabled = false;
    std::function<bool()> _isLevelOver;
    Plane _inputPlane{{0.f, 1.f, 0.f}, -InputPlaneHeight};
    engine::Subscription _touchStarted;
};

} // namespace clawline::game
