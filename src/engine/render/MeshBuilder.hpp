#pragma once
// Turns a procedural mesh description into triangles: positions and normals in the object's local space,
// centred on its origin and filling its size, with outward faces wound so that the cross product of their
// edges (b - a) x (c - a) points along the outward normal.
#include "engine/render/Mesh.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace clawline::engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

// Hashes a mesh description, for the caches keyed by distinct meshes.
struct MeshHash {
    std::size_t operator()(const Mesh& mesh) const noexcept;
};

// Builds the triangles of a mesh.
MeshData BuildMesh(const Mesh& mesh);

// The 64-bit FNV-1a hash of a mesh's vertex and index bytes, the same value on the desktop and in the
// browser.
std::uint64_t TrianglesHash(const MeshData& data) noexcept;

// Keeps triangles built by the game and returns the Custom mesh that draws them, its size their bounds
// (the triangles should be centred on the origin, as the renderer culls by that box). The same triangles
// registered again give the same mesh, so a layout played twice shares one copy on the GPU.
Mesh RegisterMesh(MeshData data);

} // namespace clawline::engine
