#pragma once
// Keeps the whole play area on screen whatever the screen's shape: on the level camera, it widens or narrows
// the camera's view when the screen's shape changes, so a narrow screen (a phone held upright) shows the play
// area's full width and a wider one (a tablet) its full height. On a screen wider than high (a phone turned
// on its side, a desktop window) the camera turns a quarter about its line of sight, so the play area's long
// side lies along the screen's and its toys show as large on the short side as they do upright.
#include "engine/scene/Component.hpp"

#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace clawline::game {

class PlayAreaFraming final : public engine::Component {
public:
    // The play area's width and height as seen from the camera, in degrees.
    PlayAreaFraming(float widthDegrees, float heightDegrees) noexcept
        : _widthDegrees(widthDegrees), _heightDegrees(heightDegrees) {}

    // The vertical field of view, in degrees, that shows the whole play area on a screen of that aspect
    // (width over height), turned on its side where the screen is wider than high.
    float FieldOfViewFor(float aspect) const;
    // Whether the play area lies on its side on a screen of that aspect.
    static bool SidewaysFor(float aspect) noexcept { return aspect > 1.f; }

protected:
    // Sets the field of view of the virtual camera beside it for the main camera's screen.
    void Update() override;

private:
    float _widthDegrees;
    float _heightDegrees;
    float _framedFor = 0.f;            // the aspect the view was last set for
    std::optional<glm::quat> _upright; // the camera's own turn, taken the first time it is framed
};

} // namespace clawline::game
