#pragma once
// A procedural mesh: which shape and its proportions. The renderer builds and caches the triangles. A Custom
// mesh is triangles built once by the game (a belt laid along its conveyor), registered under a number.
#include <glm/glm.hpp>

#include <cstdint>

namespace clawline::engine {

enum class MeshShape { Sphere, Box, RoundedBox, Cylinder, Cone, Capsule, Torus, Quad, Custom };

struct Mesh {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.f};      // bounding size in local units
    float roundness = 0.f;    // corner radius of rounded boxes, tube radius of tori (fraction of the size)
    int segments = 16;        // detail of round shapes
    std::uint32_t custom = 0; // a Custom mesh's registered triangles (RegisterMesh), centred in its size

    bool operator==(const Mesh&) const = default;
};

} // namespace clawline::engine
