#pragma once
// What an editor would author for the chain manager: its system template with the conveyor it runs.
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// Registers "Systems/ZumaSystemManager": the chain manager, wired to a conveyor made at the scene's root.
void RegisterChainManagerContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
