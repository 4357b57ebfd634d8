#include "engine/resources/AssetNode.hpp"
#include "game/content/Content.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"

namespace clawline::game::content {

void RegisterAssets(engine::ResourceStore& resources) {
    resources.Register<GameSystemConfiguration>("GameSystemsConfig", [&resources] {
        return std::make_unique<GameSystemConfiguration>(
            GameSystemConfiguration::Load(engine::AssetNode::ReadFile("GameSystemsConfig.json"), resources));
    });
}

} // namespace clawline::game::content
