#include "game/content/PlayerContent.hpp"

#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/playerdata/PlayerDataTemplate.hpp"
#include "game/sdk/TarqSdkManager.hpp"

namespace clawline::game::content {
namespace {

// A system template: an object named after the system, with the system added by `make`.
template <typename Make>
void RegisterSystem(engine::ResourceStore& resources, const std::string& name, Make make) {
    resources.RegisterTemplate("Systems/" + name,
                               [name, make](engine::Transform* parent) -> engine::GameObject& {
                                   engine::GameObject& object = engine::GameObject::Create(name, parent);
                                   make(object);
                                   return object;
                               });
}

} // namespace

void RegisterPlayerContent(engine::ResourceStore& resources) {
    resources.Register<PlayerDataTemplate>("PlayerDataTemplate", [] {
        return std::make_unique<PlayerDataTemplate>(PlayerDataTemplate::ReadFile("PlayerDataTemplate.json"));
    });
    resources.Register<ItemConfiguration>("ItemConfiguration", [] {
        return std::make_unique<ItemConfiguration>(
            ItemConfiguration::Load(engine::AssetNode::ReadFile("ItemConfiguration.json")));
    });
    RegisterSystem(resources, "PlayerDataController", [&resources](engine::GameObject& object) {
        object.AddComponent<PlayerDataController>(resources.Load<PlayerDataTemplate>("PlayerDataTemplate"));
    });
    RegisterSystem(resources, "TarqSdkManager",
                   [](engine::GameObject& object) { object.AddComponent<TarqSdkManager>(); });
}

} // namespace clawline::game::content
