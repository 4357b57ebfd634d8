#include "engine/scene/GameObject.hpp"
#include "game/content/Content.hpp"
#include "game/gamecycle/LevelConfiguration.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"

namespace clawline::game::content {
namespace {

// A system template: an object named after the system that carries it.
// `make` adds the system with its authored settings to the new object.
template <typename T, typename Make>
void RegisterSystem(engine::ResourceStore& resources, const std::string& name, Make make) {
    resources.RegisterTemplate("Systems/" + name,
                               [name, make](engine::Transform* parent) -> engine::GameObject& {
                                   engine::GameObject& object = engine::GameObject::Create(name, parent);
                                   make(object);
                                   return object;
                               });
}

template <typename T>
void RegisterSystem(engine::ResourceStore& resources, const std::string& name) {
    RegisterSystem<T>(resources, name, [](engine::GameObject& object) { object.AddComponent<T>(); });
}

} // namespace

void RegisterSystemTemplates(engine::ResourceStore& resources) {
    RegisterSystem<GameConfiguration>(
        resources, "GameConfiguration", [&resources](engine::GameObject& object) {
            GameConfiguration::Assets assets;
            assets.levelConfiguration = &resources.Load<LevelConfiguration>("LevelConfiguration");
            assets.zumaSystemConfiguration = &resources.Load<ZumaSystemConfiguration>("ZumaSystemConfiguration");
            object.AddComponent<GameConfiguration>(assets);
        });
}

} // namespace clawline::game::content
