#include "engine/scene/GameObject.hpp"

#include "engine/core/Engine.hpp"

namespace clawline::engine {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_typeId = component_type::Of<Transform>();
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    return engine.GetWorld().CreateObject(std::move(name), parent, engine.Scenes().SceneForNewObjects());
}

void GameObject::Destroy(GameObject& object) {
    Engine::Current().GetWorld().RequestDestroy(object);
}

void GameObject::Destroy(Component& component) {
    Engine::Current().GetWorld().RequestDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent()) {
        root = root->Parent();
    }
    root->MoveToScene(&Engine::Current().Scenes().PersistentScene());
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeException("A layer lies between 0 and 31, got " + std::to_string(layer),
                                          "layer");
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const noexcept {
    for (const Transform* at = _transform; at; at = at->Parent()) {
        if (!at->gameObject()._activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    Engine::Current().GetWorld().OnActiveChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& attached = *component;
    _components.push_back(std::move(component));
    Engine::Current().GetWorld().OnAttached(attached);
}

GameObject* FindGameObject(std::string_view name, bool includeInactive) {
    for (const auto& object : Engine::Current().GetWorld().Objects()) {
        if (object->Name() == name && !object->IsDestroyPending() &&
            (includeInactive || object->ActiveInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

} // namespace clawline::engine
