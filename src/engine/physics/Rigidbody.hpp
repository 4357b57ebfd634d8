#pragma once
// A body that flies under gravity and pushes, as the pieces of an exploding toy do. Bodies do not collide
// with each other; a body may be given a floor height where it comes to rest. The physics module steps it in
// the fixed step while it is enabled on an active object and not kinematic.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace clawline::engine {

enum class ForceMode {
    Force,          // mass-dependent, spread over the next fixed step
    Acceleration,   // mass-independent, spread over the next fixed step
    Impulse,        // mass-dependent, at once
    VelocityChange, // mass-independent, at once
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    // Mass (1 unless set); pushes of the mass-dependent modes divide by it.
    float Mass() const noexcept { return _mass; }
    // Sets the mass; throws ArgumentOutOfRangeException unless it is above zero.
    void SetMass(float mass);
    // A kinematic body is moved by its transform only: it ignores gravity and pushes.
    bool IsKinematic() const noexcept { return _kinematic; }
    void SetKinematic(bool kinematic) noexcept;
    // Whether gravity pulls the body (on by default).
    bool UseGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool useGravity) noexcept { _useGravity = useGravity; }

    // World velocity in units per second.
    glm::vec3 Velocity() const noexcept { return _velocity; }
    void SetVelocity(const glm::vec3& velocity) noexcept { _velocity = velocity; }
    // World angular velocity: axis times radians per second.
    glm::vec3 AngularVelocity() const noexcept { return _angularVelocity; }
    void SetAngularVelocity(const glm::vec3& angularVelocity) noexcept { _angularVelocity = angularVelocity; }
    // Share of the velocity lost per second (0: none).
    float Drag() const noexcept { return _drag; }
    void SetDrag(float drag) noexcept { _drag = drag; }
    // Share of the spin lost per second (0.05 unless set).
    float AngularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float angularDrag) noexcept { _angularDrag = angularDrag; }

    // Pushes the body (ignored while kinematic).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Spins the body (ignored while kinematic). The body turns as one of unit size: its inertia is its mass.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // A height below which the body does not fall: it stops there (none: it falls for ever).
    std::optional<float> FloorHeight() const noexcept { return _floorHeight; }
    void SetFloorHeight(std::optional<float> height) noexcept { _floorHeight = height; }

    // Advances the body by one fixed step (the physics module calls this).
    void Step(float dt, const glm::vec3& gravity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _mass = 1.f;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _registered = false;
    glm::vec3 _velocity{0.f};
    glm::vec3 _angularVelocity{0.f};
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    glm::vec3 _force{0.f};  // per unit mass, gathered until the next step
    glm::vec3 _torque{0.f}; // per unit mass, gathered until the next step
    std::optional<float> _floorHeight;
};

} // namespace clawline::engine
