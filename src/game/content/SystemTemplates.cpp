#include "engine/scene/GameObject.hpp"
#include "game/content/Content.hpp"
#include "game/runtime/GameConfiguration.hpp"

namespace clawline::game::content {
namespace {

// A system template: an object named after the system that carries it.
template <typename T>
void RegisterSystem(engine::ResourceStore& resources, const std::string& name) {
    resources.RegisterTemplate("Systems/" + name, [name](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        object.AddComponent<T>();
        return object;
    });
}

} // namespace

void RegisterSystemTemplates(engine::ResourceStore& resources) {
    RegisterSystem<GameConfiguration>(resources, "GameConfiguration");
}

} // namespace clawline::game::content
