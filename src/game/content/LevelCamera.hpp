#pragma once
// Where the level camera stands: above and in front of the play area, looking down on it from far enough
// away, through a narrow lens, that toys near and far show nearly the same size. The view is as wide as the
// conveyors (6 units either side of the claw, with their belts) and as high as they are with the box
// dispenser behind them and the HUD above.
#include <glm/vec3.hpp>

namespace clawline::game::content {

inline constexpr glm::vec3 LevelCameraPosition{0.f, 80.9f, -54.8f};
inline constexpr glm::vec3 LevelCameraLooksAt{0.f, 0.f, 4.f};
// The play area's width and height as the camera sees them, in degrees.
inline constexpr float PlayAreaWidthDegrees = 8.65f;
inline constexpr float PlayAreaHeightDegrees = 15.1f;
// The vertical field of view on a 9:16 portrait screen, before the level's framing takes over.
inline constexpr float LevelCameraFieldOfView = 15.3f;

} // namespace clawline::game::content
