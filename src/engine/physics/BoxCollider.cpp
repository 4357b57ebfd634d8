/*
 * Finds where a ray enters a turned and scaled box by moving the ray into the box's frame and
 * clipping it against three pairs of faces. The latest entry and the earliest exit over the axes
 * bound the stretch inside, and the axis of that latest entry decides the normal.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/scene/Transform.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace clawline::engine {
namespace {

constexpr float Epsilon = 1e-8f;

} // namespace

std::optional<RayIntersection> BoxCollider::IntersectRay(const glm::vec3& origin, const glm::vec3& direction,
                                                         float maxDistance) const {
    const Transform& at = transform();
    const glm::vec3 scale = at.LossyScale();
    // The divisions by scale below need every axis to be non-zero, so a flattened object is never
    // hit.
    if (std::abs(scale.x * scale.y * scale.z) < Epsilon) {
        return std::nullopt;
    }
    // In the box's own unscaled frame the ray keeps its distances: the map is affine, so t stays t.
    const glm::quat rotation = at.Rotation();
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 localOrigin = inverse * (origin - at.TransformPoint(Center())) / scale;
    // Left unnormalised on purpose: with scale 2, size 1 and a start 3 units before the centre,
    // (-0.5 + 1.5) / 0.5 = 2, the world distance.
    const glm::vec3 localDirection = inverse * direction / scale;
    const glm::vec3 half = glm::abs(_size) * 0.5f;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them: it either misses outright or
        // leaves the range to the other axes.
        if (std::abs(localDirection[axis]) < Epsilon) {
            if (std::abs(localOrigin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float a = (-half[axis] - localOrigin[axis]) / localDirection[axis];
        const float b = (half[axis] - localOrigin[axis]) / localDirection[axis];
        const float nearSide = std::min(a, b);
        if (nearSide > enter) {
            enter = nearSide;
            enterAxis = axis;
        }
        exit = std::min(exit, std::max(a, b));
    }
    // A negative entry means the ray starts inside the box or has it behind.
    if (enterAxis < 0 || enter > exit || enter < 0.f || enter > maxDistance) {
        return std::nullopt;
    }
    glm::vec3 localNormal{0.f};
    localNormal[enterAxis] = localDirection[enterAxis] > 0.f ? -1.f : 1.f;
    // Normals go through the inverse transpose: the scale divides instead of multiplying.
    const glm::vec3 normal = glm::normalize(rotation * (localNormal / scale));
    return RayIntersection{enter, origin + enter * direction, normal};
}

} // namespace clawline::engine
