#pragma once
// A ball-shaped collider: a centre in the object's local space and a radius scaled by the largest axis of
// the object's world scale.
#include "engine/physics/Collider.hpp"

namespace clawline::engine {

class SphereCollider final : public Collider {
public:
    // Radius in the object's local units.
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius) noexcept { _radius = radius; }

    // The centre in world space.
    glm::vec3 WorldCenter() const;
    // The radius in world units.
    float WorldRadius() const;

    // Where a ray first enters the ball (none when it starts inside).
    std::optional<RayIntersection> IntersectRay(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) const override;

private:
    float _radius = 0.5f;
};

} // namespace clawline::engine
