/*
 * Passes a component's enabling and routine calls on to the world of its game object. The object
 * pointer is null until the component is attached, so a constructor must not call them.
 */
#include "engine/scene/Component.hpp"

#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace clawline::engine {

std::uint32_t component_type::Next() noexcept {
    // Numbers count up from 0 in order of first use, which keeps them small enough to index the
    // tables in As.
    static std::uint32_t next = 0;
    return next++;
}

Transform& Component::transform() const noexcept {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    _gameObject->GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const noexcept {
    return _enabled && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return _gameObject->GetWorld().Routines().Start(std::move(routine), Handle());
}

void Component::StopRoutine(RoutineHandle handle) {
    _gameObject->GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    _gameObject->GetWorld().Routines().StopAllOwnedBy(Handle());
}

} // namespace clawline::engine
