#pragma once
// The triangles a mesh renderer draws, in world space, and a point-in-triangle test on the floor's plane:
// for tests that read a piece of the world from above.
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace clawline::engine {

using WorldTriangle = std::array<glm::vec3, 3>;
using FloorTriangle = std::array<glm::vec2, 3>;

inline std::vector<WorldTriangle> WorldTriangles(const MeshRenderer& renderer) {
    const glm::mat4 model = renderer.transform().LocalToWorldMatrix();
    const MeshData data = BuildMesh(renderer.GetMesh());
    std::vector<WorldTriangle> triangles;
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        WorldTriangle& corners = triangles.emplace_back();
        for (int k = 0; k < 3; ++k) {
            corners[k] = glm::vec3(model * glm::vec4(data.vertices[data.indices[i + k]].position, 1.f));
        }
    }
    return triangles;
}

// The triangle seen from above (x and z).
inline FloorTriangle OnTheFloor(const WorldTriangle& t) {
    return {glm::vec2(t[0].x, t[0].z), glm::vec2(t[1].x, t[1].z), glm::vec2(t[2].x, t[2].z)};
}

inline bool InsideTriangle(const FloorTriangle& t, glm::vec2 p) {
    const auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    const float d0 = side(t[0], t[1], p);
    const float d1 = side(t[1], t[2], p);
    const float d2 = side(t[2], t[0], p);
    return (d0 >= 0.f && d1 >= 0.f && d2 >= 0.f) || (d0 <= 0.f && d1 <= 0.f && d2 <= 0.f);
}

} // namespace clawline::engine
