#pragma once
// Where the level camera stands: above and in front of the play area, looking down on it from far enough
// away that toys near and far show nearly the same size. The view is as wide as the conveyors (10 units
// around the claw, with their belts) and as high as they are with the box dispenser behind them.
#include <glm/vec3.hpp>

namespace clawline::game::content {

inline constexpr glm::vec3 LevelCameraPosition{0.f, 44.7f, -19.9f};
inline constexpr glm::vec3 LevelCameraLooksAt{0.f, 0.f, 2.5f};
// The play area's width and height as the camera sees them, in degrees.
inline constexpr float PlayAreaWidthDegrees = 23.8f;
inline constexpr float PlayAreaHeightDegrees = 34.f;
// The vertical field of view on a 9:16 portrait screen, before the level's framing takes over.
inline constexpr float LevelCameraFieldOfView = 41.f;

} // namespace clawline::game::content
