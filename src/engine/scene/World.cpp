#include "engine/scene/World.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <typeinfo>

namespace clawline::engine {

World::~World() {
    DestroyAll();
}

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    if (parent) {
        scene = parent->gameObject().GetScene();
    }
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& created = *_objects.back();
    if (parent) {
        created.GetTransform().SetParent(parent, false);
    }
    return created;
}

void World::Invoke(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Log::Error(std::string(typeid(component).name()) + " on \"" + component.gameObject().Name() +
                   "\" failed: " + error.what());
    }
}

void World::GoLive(Component& component) {
    if (!component._awoken) {
        component._awoken = true;
        Invoke(component, &Component::Awake);
    }
    if (component._enabled && !component._live && !component.IsDestroyPending() &&
        component.gameObject().ActiveInHierarchy()) {
        component._live = true;
        Invoke(component, &Component::OnEnable);
    }
}

void World::GoDark(Component& component) {
    if (component._live) {
        component._live = false;
        Invoke(component, &Component::OnDisable);
    }
}

void World::OnAttached(Component& component) {
    _components.push_back(&component);
    if (component.gameObject().ActiveInHierarchy()) {
        GoLive(component);
    }
}

void World::OnEnabledChanged(Component& component) {
    if (!component.gameObject().ActiveInHierarchy()) {
        return;
    }
    if (component._enabled) {
        GoLive(component);
    } else {
        GoDark(component);
    }
}

void World::ForEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // Children may be added or moved by a hook; walk a copy of the list.
    const std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) {
        if (child->gameObject().ActiveSelf()) {
            ForEachInSubtree(child->gameObject(), visit);
        }
    }
}

void World::OnActiveChanged(GameObject& object, bool wasActive) {
    const bool isActive = object.ActiveInHierarchy();
    if (wasActive == isActive) {
        return;
    }
    ForEachInSubtree(object, [this, isActive](GameObject& at) {
        const std::size_t count = at._components.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *at._components[i];
            if (isActive) {
                GoLive(component);
            } else {
                GoDark(component);
                Engine::Current().Routines().StopAllOwnedBy(component.Handle());
            }
        }
    });
}

void World::RequestDestroy(GameObject& object) {
    if (object.IsDestroyPending()) {
        return;
    }
    _hasPendingDestroy = true;
    std::vector<GameObject*> pending{&object};
    while (!pending.empty()) {
        GameObject* at = pending.back();
        pending.pop_back();
        at->MarkDestroyPending();
        for (auto& component : at->_components) {
            component->MarkDestroyPending();
        }
        for (Transform* child : at->GetTransform().Children()) {
            pending.push_back(&child->gameObject());
        }
    }
}

void World::RequestDestroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        throw InvalidOperationException("A transform goes only with its game object");
    }
    _hasPendingDestroy = true;
    component.MarkDestroyPending();
}

void World::RunStarts() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (component._live && !component._started && !component.IsDestroyPending()) {
            component._started = true;
            Invoke(component, &Component::Start);
        }
    }
}

void World::RunPhase(void (Component::*hook)()) {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *_components[i];
        if (component._live && component._started && !component.IsDestroyPending()) {
            Invoke(component, hook);
        }
    }
}

void World::RunFixedUpdate() {
    RunPhase(&Component::FixedUpdate);
}
void World::RunUpdate() {
    RunPhase(&Component::Update);
}
void World::RunLateUpdate() {
    RunPhase(&Component::LateUpdate);
}

void World::FlushDestroyed() {
    while (_hasPendingDestroy) {
        _hasPendingDestroy = false;
        // OnDisable and OnDestroy may destroy more; those go in the next round of this loop.
        std::vector<Component*> dying;
        for (Component* component : _components) {
            if (component->IsDestroyPending()) {
                dying.push_back(component);
            }
        }
        for (Component* component : dying) {
            GoDark(*component);
            if (component->_awoken) {
                Invoke(*component, &Component::OnDestroy);
            }
            Engine::Current().Routines().StopAllOwnedBy(component->Handle());
        }
        std::erase_if(_components, [](Component* component) { return component->IsDestroyPending(); });
        for (auto& object : _objects) {
            if (!object->IsDestroyPending()) {
                std::erase_if(object->_components, [](const std::unique_ptr<Component>& component) {
                    return component->IsDestroyPending() && !dynamic_cast<Transform*>(component.get());
                });
            }
        }
        for (auto& object : _objects) {
            Transform& transform = object->GetTransform();
            if (object->IsDestroyPending() && transform.Parent() && !transform.Parent()->IsDestroyPending()) {
                auto& siblings = transform.Parent()->_children;
                std::erase(siblings, &transform);
            }
        }
        std::erase_if(_objects,
                      [](const std::unique_ptr<GameObject>& object) { return object->IsDestroyPending(); });
    }
}

void World::DestroyAll() {
    for (auto& object : _objects) {
        if (!object->GetTransform().Parent()) {
            RequestDestroy(*object);
        }
    }
    FlushDestroyed();
}

} // namespace clawline::engine
