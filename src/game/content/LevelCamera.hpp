#pragma once
// Where the level camera stands on a portrait screen: above and in front of the play area, looking down on it
// so the whole conveyor (10 units around the claw) and the box dispenser behind it fill the screen below the
// HUD.
#include <glm/vec3.hpp>

namespace clawline::game::content {

inline constexpr glm::vec3 LevelCameraPosition{0.f, 33.f, -14.f};
inline constexpr glm::vec3 LevelCameraLooksAt{0.f, 0.f, 2.5f};
// Vertical, in degrees.
inline constexpr float LevelCameraFieldOfView = 58.f;

} // namespace clawline::game::content
