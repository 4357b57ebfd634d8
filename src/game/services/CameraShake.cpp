/*
 * Adds a fading wobble to the camera's position after other code has placed it. Shake sets
 * strength and time; LateUpdate spends the time and remembers both the offset and the resulting
 * position, so that an offset is never added on top of an old one.
 */
#include "game/services/CameraShake.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::game {
namespace {
constexpr float ShakesPerSecond = 18.f;
constexpr float TwoPi = 6.2831853f;
} // namespace

void CameraShake::Shake(float strength, float seconds) {
    // The running shake's faded strength: 0.12 with half its time left counts as 0.06, so a new
    // 0.05 is ignored and 0.1 takes over.
    const float now = _seconds > 0.f ? _strength * _left / _seconds : 0.f;
    if (strength < now) {
        return;
    }
    _strength = strength;
    _seconds = seconds;
    _left = seconds;
}

void CameraShake::LateUpdate() {
    engine::Transform& camera = transform();
    // Nothing placed the camera since the last frame: take the old offset back out first.
    glm::vec3 rest = camera.Position();
    if (rest == _placedAt) {
        rest -= _applied;
    }
    _applied = glm::vec3(0.f);
    if (_left > 0.f) {
        _left = std::max(0.f, _left - engine::Time::DeltaTime());
        const float fade = _left / _seconds;
        const float phase = (_seconds - _left) * ShakesPerSecond * TwoPi;
        glm::vec2 wobble(std::sin(phase), std::cos(phase * 1.37f) * 0.6f);
        // Caps the wobble's length at 1, so the offset never exceeds the faded strength.
        wobble /= std::max(1.f, glm::length(wobble));
        _applied = _strength * fade * (camera.Right() * wobble.x + camera.Up() * wobble.y);
    }
    camera.SetPosition(rest + _applied);
    // Read back from the transform because the next frame compares it exactly.
    _placedAt = camera.Position();
}

} // namespace clawline::game
