#pragma once
// A half line in world space: where a tap on the screen looks into the scene.
#include <glm/glm.hpp>

namespace clawline::engine {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f}; // unit length

    // The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

} // namespace clawline::engine
