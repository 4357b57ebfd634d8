#pragma once
// The engine's physics: the colliders that ray casts look at and the rigid bodies it steps each fixed step.
// Colliders and bodies sign in when they become live and out when they stop, so a frame walks ready lists
// and allocates nothing. The lists hold plain pointers because a component always signs out (OnDisable or
// its destructor) before it goes.
#include "engine/core/EngineModule.hpp"
#include "engine/physics/Layers.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::engine {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsModule final : public EngineModule {
public:
    static constexpr glm::vec3 StandardGravity{0.f, -9.81f, 0.f};

    // Steps every live, non-kinematic rigid body by the fixed step.
    void FixedStep() override;

    // Gravity applied to bodies that use it.
    glm::vec3 Gravity() const noexcept { return _gravity; }
    void SetGravity(const glm::vec3& gravity) noexcept { _gravity = gravity; }

    // Fills `hits` (cleared first) with every collider the ray enters within maxDistance on the mask's
    // layers, nearest first. A zero direction hits nothing.
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                    std::vector<RaycastHit>& hits) const;
    // The nearest collider the ray enters within maxDistance on the mask's layers; false when none.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit) const;

    // Signs a collider in or out of ray casts (colliders do this themselves).
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Signs a rigid body in or out of stepping (bodies do this themselves).
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    // Colliders and bodies signed in now.
    std::size_t ColliderCount() const noexcept { return _colliders.size(); }
    std::size_t BodyCount() const noexcept { return _bodies.size(); }

private:
    template <typename Visit>
    void ForEachHit(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                    Visit&& visit) const;

    glm::vec3 _gravity = StandardGravity;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
};

} // namespace clawline::engine
