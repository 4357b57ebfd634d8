#pragma once
// A line through world points drawn as a flat ribbon that faces the camera (the claw's rope). Plain data; the
// renderer reads it each frame.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::engine {

class LineRenderer final : public Component {
public:
    // The points the line passes through, in world space.
    std::vector<glm::vec3> positions;
    // The ribbon's width in world units.
    float width = 0.1f;
    glm::vec4 colour{1.f};
};

} // namespace clawline::engine
