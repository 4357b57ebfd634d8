/*
 * Moves a body by gathering pushes between fixed steps and turning them into velocity, then into
 * position and rotation, in Step. Lasting pushes wait in the force and torque sums, while instant
 * ones change the velocities right away. Enabling and disabling sign the body in and out of the
 * physics module, with a flag that keeps this to one entry. A kinematic body stays signed in but
 * does not move here.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/Errors.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace clawline::engine {
namespace {

// The physics of the body's own world.
PhysicsModule* FindPhysics(const Component& body) {
    return body.gameObject().GetWorld().Modules().Find<PhysicsModule>();
}

// Velocity changes per unit mass for a push of the given mode over one step.
bool IsPerUnitMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}
bool IsAtOnce(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

} // namespace

Rigidbody::~Rigidbody() {
    if (_registered) {
        if (PhysicsModule* physics = FindPhysics(*this)) {
            physics->Unregister(*this);
        }
    }
}

void Rigidbody::SetMass(float mass) {
    // The negated test also refuses NaN, and the pushes below can divide by the mass unchecked.
    if (!(mass > 0.f)) {
        throw ArgumentOutOfRangeException(
            "A rigid body's mass must be above zero, got " + std::to_string(mass), "mass");
    }
    _mass = mass;
}

void Rigidbody::SetKinematic(bool kinematic) noexcept {
    _kinematic = kinematic;
    // Pending pushes are dropped on every call, but the velocities stay, so a body released from
    // kinematic moves on with them.
    _force = glm::vec3(0.f);
    _torque = glm::vec3(0.f);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_kinematic) {
        return;
    }
    // With mass 2 and a 0.02 s step, a push of 10 adds 5 to the velocity as Impulse, but 5 * 0.02
    // = 0.1 as Force.
    const glm::vec3 perMass = IsPerUnitMass(mode) ? force : force / _mass;
    if (IsAtOnce(mode)) {
        _velocity += perMass;
    } else {
        _force += perMass;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_kinematic) {
        return;
    }
    const glm::vec3 perMass = IsPerUnitMass(mode) ? torque : torque / _mass;
    if (IsAtOnce(mode)) {
        _angularVelocity += perMass;
    } else {
        _torque += perMass;
    }
}

void Rigidbody::Step(float dt, const glm::vec3& gravity) {
    if (_kinematic) {
        return;
    }
    // Gravity is already an acceleration, so mass plays no part in it. Velocity is updated before
    // position, which therefore moves with the new value.
    _velocity += ((_useGravity ? gravity : glm::vec3(0.f)) + _force) * dt;
    // The clamp keeps strong drag from reversing the motion: drag 60 over 0.02 s gives 1 - 1.2,
    // which becomes 0.
    _velocity *= std::max(0.f, 1.f - _drag * dt);
    _angularVelocity += _torque * dt;
    _angularVelocity *= std::max(0.f, 1.f - _angularDrag * dt);
    _force = glm::vec3(0.f);
    _torque = glm::vec3(0.f);

    Transform& at = transform();
    glm::vec3 position = at.Position() + _velocity * dt;
    // Landing ends sideways motion and spin as well, so a landed body does not slide. A body
    // already under the floor is lifted onto it.
    if (_floorHeight && position.y < *_floorHeight) {
        position.y = *_floorHeight;
        _velocity = glm::vec3(0.f);
        _angularVelocity = glm::vec3(0.f);
    }
    at.SetPosition(position);
    const float spin = glm::length(_angularVelocity);
    // Without spin there is no axis to divide out. Multiplying from the left turns about a world
    // axis, and normalizing stops rounding errors from building up.
    if (spin > 0.f) {
        at.SetRotation(glm::normalize(glm::angleAxis(spin * dt, _angularVelocity / spin) * at.Rotation()));
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsModule* physics = FindPhysics(*this); physics && !_registered) {
        physics->Register(*this);
        _registered = true;
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsModule* physics = FindPhysics(*this); physics && _registered) {
        physics->Unregister(*this);
    }
    // Cleared even when no module is found, so the next OnEnable can sign in again.
    _registered = false;
}

} // namespace clawline::engine
