/*
 * Builds and uploads a mesh on its first request, then answers equal requests from the map. The
 * entries own their GL names until the destructor deletes them, so the GL context must be current
 * both in Get and at destruction.
 */
#include "engine/render/gl/GpuMeshCache.hpp"

#include <cstddef>

namespace clawline::engine::gl {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
}

const GpuMesh& GpuMeshCache::Get(const Mesh& mesh) {
    if (const auto found = _meshes.find(mesh); found != _meshes.end()) {
        return found->second;
    }
    const MeshData data = BuildMesh(mesh);
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, so it must follow the bind
    // above.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &gpu.indexBuffer);
    // This binding is part of the vertex array's state, so it must happen while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(0);
    // An unordered_map keeps its elements in place when it rehashes, so returned references
    // outlast later insertions.
    return _meshes.emplace(mesh, gpu).first->second;
}

} // namespace clawline::engine::gl
