#pragma once
// What an editor would author for the player's record and the publisher's SDK: the system templates
// "Systems/PlayerDataController" and "Systems/TarqSdkManager", and the assets "PlayerDataTemplate" (the
// fresh-save record) and "ItemConfiguration" (the item catalogue and upgrade table).
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// Registers the two system templates and the two assets.
void RegisterPlayerContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
