/*
 * Drops height before measuring, so it affects neither direction nor length.
 */
#include "game/utils/Vector3Utils.hpp"

namespace clawline::game {

glm::vec3 Vector3Utils::LookDirectionXZ(glm::vec3 source, glm::vec3 target) {
    glm::vec3 direction = target - source;
    direction.y = 0.f;
    const float length = glm::length(direction);
    // Dividing by zero length would give NaN.
    return length <= 0.00001f ? glm::vec3(0.f) : direction / length;
}

} // namespace clawline::game
