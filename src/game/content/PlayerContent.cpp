/*
 * Registers the player's starting record, the item configuration and two systems by handing the
 * store factories and builders instead of finished objects.
 */
#include "game/content/PlayerContent.hpp"

#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/playerdata/PlayerDataTemplate.hpp"
#include "game/sdk/TarqSdkManager.hpp"

namespace clawline::game::content {

void RegisterPlayerContent(engine::ResourceStore& resources) {
    resources.Register<PlayerDataTemplate>("PlayerDataTemplate", [] {
        return std::make_unique<PlayerDataTemplate>(PlayerDataTemplate::ReadFile("PlayerDataTemplate.json"));
    });
    resources.Register<ItemConfiguration>("ItemConfiguration", [] {
        return std::make_unique<ItemConfiguration>(
            ItemConfiguration::Load(engine::AssetNode::ReadFile("ItemConfiguration.json")));
    });
    // The builder loads the record when it runs, not during registration, so the asset has to be
    // registered by then. It captures the store by reference, which means the store must outlive
    // this template.
    RegisterSystem(resources, "PlayerDataController", [&resources](engine::GameObject& object) {
        object.AddComponent<PlayerDataController>(resources.Load<PlayerDataTemplate>("PlayerDataTemplate"));
    });
    RegisterSystem(resources, "TarqSdkManager",
                   [](engine::GameObject& object) { object.AddComponent<TarqSdkManager>(); });
}

} // namespace clawline::game::content
