#pragma once
// Base of the shapes that ray casts can hit. A collider takes part while it is enabled and its object is
// active in the hierarchy; its layer is its object's. Its centre is in the object's local space.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace clawline::engine {

// Where a ray enters a shape.
struct RayIntersection {
    float distance = 0.f; // along the ray's unit direction from its origin
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // unit, pointing out of the shape at the point
};

class Collider : public Component {
public:
    ~Collider() override;

    // The shape's centre in the object's local space.
    glm::vec3 Center() const noexcept { return _center; }
    void SetCenter(const glm::vec3& center) noexcept { _center = center; }

    // Where a ray with a unit direction first enters the shape within maxDistance. As in the claw's probes,
    // a ray that starts inside the shape does not hit it.
    virtual std::optional<RayIntersection> IntersectRay(const glm::vec3& origin, const glm::vec3& direction,
                                                        float maxDistance) const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _center{0.f};
    bool _registered = false;
};

} // namespace clawline::engine
