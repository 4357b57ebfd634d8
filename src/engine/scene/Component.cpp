#include "engine/scene/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::engine {

std::uint32_t component_type::Next() noexcept {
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
    Engine::Current().GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const noexcept {
    return _enabled && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().Routines().Start(std::move(routine), Handle());
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAllOwnedBy(Handle());
}

} // namespace clawline::engine
