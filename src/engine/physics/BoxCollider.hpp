#pragma once
// A box-shaped collider: a centre and a size in the object's local space, turned with the object and
// stretched by its world scale.
#include "engine/physics/Collider.hpp"

namespace clawline::engine {

class BoxCollider final : public Collider {
public:
    // Full edge lengths in the object's local units.
    glm::vec3 Size() const noexcept { return _size; }
    void SetSize(const glm::vec3& size) noexcept { _size = size; }

    // Where a ray first enters the box (none when it starts inside).
    std::optional<RayIntersection> IntersectRay(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) const override;

private:
    glm::vec3 _size{1.f};
};

} // namespace clawline::engine
