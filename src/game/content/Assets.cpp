/*
 * Registers the loaders of four configuration assets with the resource store; no JSON is read
 * until an asset is first loaded. Three share one helper, while the list of game systems has its
 * own loader because its parsing also needs the store.
 */
#include "engine/resources/AssetNode.hpp"
#include "game/content/Content.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"

namespace clawline::game::content {

namespace {

// An asset read from its JSON file when it is first loaded.
template <typename T>
void RegisterJsonAsset(engine::ResourceStore& resources, const std::string& path) {
    // The path is captured by copy, since the loader runs after this call has returned. The same
    // path, without ".json", is the asset's key.
    resources.Register<T>(
        path, [path] { return std::make_unique<T>(T::Load(engine::AssetNode::ReadFile(path + ".json"))); });
}

} // namespace

void RegisterAssets(engine::ResourceStore& resources) {
    RegisterJsonAsset<LevelConfiguration>(resources, "LevelConfiguration");
    RegisterJsonAsset<ZumaSystemConfiguration>(resources, "ZumaSystemConfiguration");
    RegisterJsonAsset<EnvironmentSystemConfiguration>(resources, "EnvironmentSystemConfiguration");
    resources.Register<GameSystemConfiguration>("GameSystemsConfig", [&resources] {
        return std::make_unique<GameSystemConfiguration>(
            GameSystemConfiguration::Load(engine::AssetNode::ReadFile("GameSystemsConfig.json"), resources));
    });
}

} // namespace clawline::game::content
