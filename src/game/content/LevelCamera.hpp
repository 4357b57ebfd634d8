#pragma once
// Where the level camera stands: above and in front of the play area, looking down on it at 58 degrees from
// far enough away, through a narrow lens, that toys near and far show nearly the same size. The view is as
// wide as the conveyors (5.64 units either side of the claw, with their belts), so a toy laid across a phone
// held upright is 7.5 % of its width; it is as high as the conveyors with the box dispenser behind them and
// the HUD above, which is what sets the tilt: a steeper look would need a taller screen. At this tilt the
// machines, props and toys show their sides, and a toy riding up the screen shows 85 % of its length.
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace clawline::game::content {

// Tilted down by `pitchDegrees`, `distance` away from the point on the floor it looks at, from where the play
// area seems `widthDegrees` wide and `heightDegrees` high (the vertical field of view on a 9:16 portrait
// screen, before the level's framing takes over).
struct CameraPose {
    float pitchDegrees;
    float distance;
    glm::vec3 looksAt;
    float widthDegrees;
    float heightDegrees;

    // In front of the point it looks at and above it.
    glm::vec3 Position() const {
        const float pitch = glm::radians(pitchDegrees);
        return looksAt + distance * glm::vec3(0.f, std::sin(pitch), -std::cos(pitch));
    }
};

inline constexpr CameraPose LevelCamera{58.f, 250.f, {0.f, 0.f, 5.5f}, 2.92f, 5.19f};

} // namespace clawline::game::content
