#include "engine/physics/Collider.hpp"

#include "engine/physics/PhysicsModule.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace clawline::engine {
namespace {

// The physics of the body's own world.
PhysicsModule* FindPhysics(const Component& body) {
    return body.gameObject().GetWorld().Modules().Find<PhysicsModule>();
}

} // namespace

Collider::~Collider() {
    // The world disables a component before it goes, so this only catches a collider torn down some other
    // way.
    if (_registered) {
        if (PhysicsModule* physics = FindPhysics(*this)) {
            physics->Unregister(*this);
        }
    }
}

void Collider::OnEnable() {
    if (PhysicsModule* physics = FindPhysics(*this); physics && !_registered) {
        physics->Register(*this);
        _registered = true;
    }
}

void Collider::OnDisable() {
    if (PhysicsModule* physics = FindPhysics(*this); physics && _registered) {
        physics->Unregister(*this);
    }
    _registered = false;
}

} // namespace clawline::engine
