#pragma once
// A named thing in a scene: a transform, a layer, an active flag and a list of components.
#include "engine/core/Object.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace clawline::engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    // Creates an object under `parent` (or at the root of the scene being built, else the active scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Destroys the object and everything below it at the end of the frame.
    static void Destroy(GameObject& object);
    // Destroys one component at the end of the frame.
    static void Destroy(Component& component);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    ~GameObject() override;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const noexcept { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept;
    void SetActive(bool active);

    Transform& GetTransform() noexcept { return *_transform; }
    const Transform& GetTransform() const noexcept { return *_transform; }
    Scene* GetScene() const noexcept { return _scene; }
    // The world the object lives in.
    World& GetWorld() const noexcept { return *_world; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->_typeId = component_type::Of<T>();
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = component->template As<T>(); typed && !component->IsDestroyPending()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : _transform->Children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : _components) {
            if (auto* typed = component->template As<T>(); typed && !component->IsDestroyPending()) {
                out.push_back(typed);
            }
        }
        for (Transform* child : _transform->Children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* at = _transform; at; at = at->Parent()) {
            if (T* found = at->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return _components; }

private:
    friend class World;
    friend class Transform;

    GameObject(World& world, std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);

    World* _world;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _activeSelf = true;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// Finds the first live object with the name in the loaded scenes (inactive ones only when asked).
GameObject* FindGameObject(std::string_view name, bool includeInactive = false);

} // namespace clawline::engine
