#pragma once
// Tests that boot a chosen set of game systems give their start-up configuration as JSON text.
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/Resources.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"

#include <memory>
#include <string>

namespace clawline::game {

// Registers "GameSystemsConfig" read from `json` (the four system lists of the authored asset).
inline void UseSystemsConfig(engine::ResourceStore& resources, std::string json) {
    resources.Register<GameSystemConfiguration>("GameSystemsConfig", [&resources, json = std::move(json)] {
        return std::make_unique<GameSystemConfiguration>(GameSystemConfiguration::Load(
            engine::AssetNode::FromJson(engine::Json::parse(json), "test systems config"), resources));
    });
}

} // namespace clawline::game
