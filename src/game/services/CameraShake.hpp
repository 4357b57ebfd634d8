#pragma once
// A short shake of the camera it rides on, fading to rest. It runs after the camera rig has placed the
// camera for the frame, so the rig's framing is never disturbed: the shake only adds to it.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::game {

class CameraShake final : public engine::Component {
public:
    // Shakes by up to `strength` world units for `seconds`; a stronger shake replaces a weaker one.
    void Shake(float strength, float seconds);
    // True while a shake moves the camera.
    bool IsShaking() const noexcept { return _left > 0.f; }
    // The offset this frame's shake added to the camera.
    glm::vec3 Offset() const noexcept { return _applied; }

protected:
    void LateUpdate() override;

private:
    float _strength = 0.f;
    float _seconds = 0.f;
    float _left = 0.f;
    glm::vec3 _applied{0.f};
    glm::vec3 _placedAt{0.f}; // where the camera was left, offset included
};

} // namespace clawline::game
