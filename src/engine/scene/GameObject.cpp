/*
 * Builds a game object around its transform and hands changes in its life to the world it belongs
 * to. Creating, destroying, attaching and switching active all end in a World call, which runs the
 * component hooks; the code here keeps the object's own fields and component list in step with it.
 */
#include "engine/scene/GameObject.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"

namespace clawline::engine {

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : _world(&world), _name(std::move(name)), _scene(scene) {
    // The transform goes straight into the list without Attach, so the world's component list and
    // type indexes do not hold it and no Awake runs here.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    transform->_typeId = component_type::Of<Transform>();
    transform->_serial = world.NextSerial();
    transform->_hooks = 0; // a transform is moved by others and never ticks itself
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World& world = parent ? parent->gameObject().GetWorld() : World::Current();
    return world.CreateObject(std::move(name), parent, world.Scenes().SceneForNewObjects());
}

void GameObject::Destroy(GameObject& object) {
    object.GetWorld().RequestDestroy(object);
}

void GameObject::Destroy(Component& component) {
    component.gameObject().GetWorld().RequestDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.GetTransform();
    // A child is kept by moving its whole tree, since objects share their root's scene.
    while (root->Parent()) {
        root = root->Parent();
    }
    root->MoveToScene(&object.GetWorld().Scenes().PersistentScene());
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
    // Taken before the flag flips, because OnActiveChanged acts only on a change in the hierarchy:
    // under an inactive parent both readings are false and no hook runs.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    _world->OnActiveChanged(*this, wasActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& attached = *component;
    // Listed before OnAttached, so that an Awake run from there already finds the component
    // through GetComponent.
    _components.push_back(std::move(component));
    _world->OnAttached(attached);
}

GameObject* FindGameObject(std::string_view name, bool includeInactive) {
    for (const auto& object : World::Current().Objects()) {
        if (object->Name() == name && !object->IsDestroyPending() &&
            (includeInactive || object->ActiveInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

} // namespace clawline::engine
