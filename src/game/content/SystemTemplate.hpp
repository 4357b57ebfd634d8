#pragma once
// How a game system's template is authored: an object named after the system that carries it.
#include "engine/core/Errors.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"

#include <string>

namespace clawline::game::content {

// Puts "Systems/<name>" in place, over any template of that name (a test's stand-in for a system); `make`
// adds the system with its authored settings to the new object.
template <typename Make>
void ReplaceSystem(engine::ResourceStore& resources, const std::string& name, Make make) {
    resources.RegisterTemplate("Systems/" + name,
                               [name, make](engine::Transform* parent) -> engine::GameObject& {
                                   engine::GameObject& object = engine::GameObject::Create(name, parent);
                                   make(object);
                                   return object;
                               });
}

// Registers "Systems/<name>". A second registration of the name throws: it would silently replace the first.
template <typename Make>
void RegisterSystem(engine::ResourceStore& resources, const std::string& name, Make make) {
    if (resources.Has("Systems/" + name)) {
        throw engine::InvalidOperationException("The system template \"Systems/" + name +
                                                "\" is registered twice");
    }
    ReplaceSystem(resources, name, make);
}

// Registers a system that needs no authored settings.
template <typename T>
void RegisterSystem(engine::ResourceStore& resources, const std::string& name) {
    RegisterSystem(resources, name, [](engine::GameObject& object) { object.AddComponent<T>(); });
}

} // namespace clawline::game::content
