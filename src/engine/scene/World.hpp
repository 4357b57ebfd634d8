#pragma once
// Keeps every game object of a run and calls the component hooks in creation order. Changes to the lists
// during a pass are safe: a pass takes its count first, and destroyed objects leave only at the end of the
// frame.
#include "engine/scene/GameObject.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace clawline::engine {

class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent, Scene* scene);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Destroys everything now (the end of a run).
    void DestroyAll();

    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActive);
    void OnEnabledChanged(Component& component);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Removes what was destroyed this frame.
    void FlushDestroyed();

    // Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const noexcept { return _objects; }
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive) const {
        for (Component* component : _components) {
            if (auto* typed = dynamic_cast<T*>(component);
                typed && !component->IsDestroyPending() &&
                (includeInactive || component->gameObject().ActiveInHierarchy())) {
                out.push_back(typed);
            }
        }
    }

private:
    void Invoke(Component& component, void (Component::*hook)());
    void GoLive(Component& component);
    void GoDark(Component& component);
    void ForEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& visit);
    void RunPhase(void (Component::*hook)());

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components; // creation order; transforms are not in it
    bool _hasPendingDestroy = false;
};

} // namespace clawline::engine
