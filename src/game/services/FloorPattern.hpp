#pragma once
// The pattern an environment names for its floor, laid as one flat mesh a colour (one draw each): mown
// checks, sand dots, floor planks or snow drifts in tones of the floor's own colour.
#include "engine/render/Material.hpp"
#include "engine/scene/Transform.hpp"

#include <string>

namespace clawline::game {

// Lays the named pattern on a floor whose top is `top` above its origin; an empty or unknown name lays none.
void LayFloorPattern(engine::Transform& floor, float top, const engine::Material& floorMaterial);

} // namespace clawline::game
