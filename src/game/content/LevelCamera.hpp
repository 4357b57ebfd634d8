#pragma once
// Where the level camera stands: above and in front of the play area, looking steeply down on it from far
// enough away, through a narrow lens, that toys near and far show nearly the same size. Steeply, so that a
// toy riding up the screen shows as long as one riding across it. The view is as wide as the conveyors (6
// units either side of the claw, with their belts) and as high as they are with the box dispenser behind them
// and the HUD above.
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

inline constexpr CameraPose LevelCamera{78.f, 100.f, {0.f, 0.f, 5.f}, 8.66f, 15.33f};

} // namespace clawline::game::content
