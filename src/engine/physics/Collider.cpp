#include "engine/physics/Collider.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsModule.hpp"

namespace clawline::engine {
namespace {

PhysicsModule* FindPhysics() {
    return Engine::Exists() ? Engine::Current().FindModule<PhysicsModule>() : nullptr;
}

} // namespace

Collider::~Collider() {
    // The world disables a component before it goes, so this only catches a collider torn down some other
    // way.
    if (_registered) {
        if (PhysicsModule* physics = FindPhysics()) {
            physics->Unregister(*this);
        }
    }
}

void Collider::OnEnable() {
    if (PhysicsModule* physics = FindPhysics(); physics && !_registered) {
        physics->Register(*this);
        _registered = true;
    }
}

void Collider::OnDisable() {
    if (PhysicsModule* physics = FindPhysics(); physics && _registered) {
        physics->Unregister(*this);
    }
    _registered = false;
}

} // namespace clawline::engine
