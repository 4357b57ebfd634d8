#pragma once
// A behaviour attached to a game object. The engine calls the hooks of active, enabled components in creation
// order: Awake once, OnEnable/OnDisable as the component becomes live or not, Start before its first update,
// then Update, FixedUpdate and LateUpdate each frame, and OnDestroy when it goes away. A class that does not
// override Update, FixedUpdate or LateUpdate is called once for it and then left out of that pass.
#include "engine/core/Object.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/ComponentType.hpp"

namespace clawline::engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const noexcept { return *_gameObject; }
    Transform& transform() const noexcept;

    bool Enabled() const noexcept { return _enabled; }
    // Enables or disables the component (OnEnable/OnDisable follow when its object is active).
    void SetEnabled(bool enabled);
    // True when the component is enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const noexcept;

    // Starts a timed routine owned by this component; it runs at once until its first wait.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component (nothing happens when it has already ended).
    void StopRoutine(RoutineHandle handle);
    // Stops every routine this component owns.
    void StopAllRoutines();

    // The component as a T (its own class or a base of it), or null.
    template <typename T>
    T* As() {
        return component_type::As<T>(this, _typeId);
    }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty hooks note that the class has none, so the world stops calling them.
    virtual void Update() { _hooks &= ~UpdateHook; }
    virtual void FixedUpdate() { _hooks &= ~FixedUpdateHook; }
    virtual void LateUpdate() { _hooks &= ~LateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Called on the components of an object that was moved under another parent.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Transform;

    static constexpr std::uint8_t UpdateHook = 1;
    static constexpr std::uint8_t FixedUpdateHook = 2;
    static constexpr std::uint8_t LateUpdateHook = 4;

    GameObject* _gameObject = nullptr;
    std::uint64_t _serial = 0; // creation order in the world
    std::uint32_t _typeId = component_type::Unknown;
    std::uint8_t _hooks = UpdateHook | FixedUpdateHook | LateUpdateHook; // the ones it may have
    std::uint8_t _passes = 0; // the world's pass lists it is a member of, so it can leave them all
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable has run and OnDisable has not
};

} // namespace clawline::engine
