#pragma once
#include <glm/glm.hpp>

namespace clawline::game {

class Vector3Utils {
public:
    // The unit direction from source to target on the ground plane; zero when the two stand on one spot.
    static glm::vec3 LookDirectionXZ(glm::vec3 source, glm::vec3 target);
};

} // namespace clawline::game
