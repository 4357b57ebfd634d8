#pragma once
// The props that furnish each environment around the play area, off the belt and the machines: trees and
// bushes on the meadow, palms, parasols and sand castles on the beach, building blocks and crayons in the
// playroom, pines, snowmen and ice blocks in the snow. Each prop is a few shared meshes (drawn instanced).
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

void RegisterEnvironmentProps(engine::ResourceStore& resources);

} // namespace clawline::game::content
