#pragma once
// The GPU copies of procedural meshes: each distinct mesh description is built and uploaded once, the first
// time a renderer shows it, and kept for the run.
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshBuilder.hpp"

#include "engine/render/gl/Gl.hpp"

#include <unordered_map>

namespace clawline::engine::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded mesh, built on first use. Its vertex array reads positions at location 0, normals at 1.
    const GpuMesh& Get(const Mesh& mesh);
    // How many distinct meshes have been built.
    std::size_t Size() const noexcept { return _meshes.size(); }

private:
    std::unordered_map<Mesh, GpuMesh, MeshHash> _meshes;
};

} // namespace clawline::engine::gl
