/*
 * Places the ball in world space from the object's transform and solves a ray against it as a
 * quadratic. `direction` must have unit length, since the formula leaves out its squared length.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::engine {

glm::vec3 SphereCollider::WorldCenter() const {
    return transform().TransformPoint(Center());
}

float SphereCollider::WorldRadius() const {
    // A mirrored axis has a negative scale; only its size may count.
    const glm::vec3 scale = glm::abs(transform().LossyScale());
    return std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
}

std::optional<RayIntersection>
SphereCollider::IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const {
    const glm::vec3 center = WorldCenter();
    const float radius = WorldRadius();
    const glm::vec3 fromCenter = origin - center;
    const float startOutside = glm::dot(fromCenter, fromCenter) - radius * radius;
    if (startOutside < 0.f || radius <= 0.f) {
        return std::nullopt;
    }
    const float along = glm::dot(fromCenter, direction);
    const float discriminant = along * along - startOutside;
    if (discriminant < 0.f) {
        return std::nullopt;
    }
    // The smaller root is the entry: 5 units from the centre of a ball of radius 1, aimed at it, 5
    // - sqrt(25 - 24) = 4.
    const float distance = -along - std::sqrt(discriminant);
    if (distance < 0.f || distance > maxDistance) {
        return std::nullopt;
    }
    const glm::vec3 point = origin + distance * direction;
    return RayIntersection{distance, point, glm::normalize(point - center)};
}

} // namespace clawline::engine
