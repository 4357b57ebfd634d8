#pragma once
// A behaviour attached to a game object. The engine calls the hooks of active, enabled components in creation
// order: Awake once, OnEnable/OnDisable as the component becomes live or not, Start before its first update,
// then Update, FixedUpdate and LateUpdate each frame, and OnDestroy when it goes away.
#include "engine/core/Object.hpp"
#include "engine/routine/Routine.hpp"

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

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable has run and OnDisable has not
};

} // namespace clawline::engine
