#pragma once
// Where a place of the 3D scene shows on the screen, for UI that appears over it (coins, combo words).
#include <glm/glm.hpp>

namespace clawline::game {

// The main camera's screen point of a world position, in pixels from the bottom left (the canvas's world
// space); the middle of the screen when the scene has no camera.
glm::vec2 MainCameraScreenPoint(glm::vec3 worldPosition);

} // namespace clawline::game
