#pragma once
// Where the level camera stands: above and in front of the play area, looking down on it from far enough
// away, through a narrow lens, that toys near and far show nearly the same size. The view is as wide as the
// conveyors (6 units either side of the claw, with their belts) and as high as they are with the box
// dispenser behind them and the HUD above.
#include "game/services/PlayAreaFraming.hpp"

namespace clawline::game::content {

// A 9:16 phone, a tablet or a landscape window: a slant that shows the machines' and toys' sides.
inline constexpr CameraPose UprightLevelCamera{54.f, 100.f, {0.f, 0.f, 4.f}, 8.65f, 15.1f};
// A phone of 19.5:9 or taller: steeply down, with the height such a phone has to spare.
inline constexpr CameraPose TallLevelCamera{75.f, 100.f, {0.f, 0.f, 4.f}, 8.45f, 18.5f};
// The vertical field of view on a 9:16 portrait screen, before the level's framing takes over.
inline constexpr float LevelCameraFieldOfView = 15.3f;

} // namespace clawline::game::content
