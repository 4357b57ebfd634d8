#pragma once
// A procedural mesh: which shape and its proportions. The renderer builds and caches the triangles.
#include <glm/glm.hpp>

namespace clawline::engine {

enum class MeshShape { Sphere, Box, RoundedBox, Cylinder, Cone, Capsule, Torus, Quad };

struct Mesh {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.f};   // bounding size in local units
    float roundness = 0.f; // corner radius of rounded boxes, tube radius of tori (fraction of the size)
    int segments = 16;     // detail of round shapes

    bool operator==(const Mesh&) const = default;
};

} // namespace clawline::engine
