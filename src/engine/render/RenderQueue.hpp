#pragma once
// What one frame draws, gathered from the scene without touching the GPU: mesh renderers grouped into one
// batch per distinct mesh (drawn instanced), the blob shadows under the pieces that cast them, the live
// particles of every playing burst, and the camera-facing ribbons of line renderers. Buffers are kept from
// frame to frame, so a steady scene gathers without allocating.
#include "engine/render/Mesh.hpp"
#include "engine/render/ParticleMotion.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace clawline::engine {

class World;
class MeshRenderer;
class ParticleEmitter;
class LineRenderer;

// One drawn copy of a mesh: its model matrix and material values as the shaders read them.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 emission; // rgb, zero when the material's emission is off
    glm::vec4 flash;    // rgb and the amount
};

// Instances [first, first + count) of the instance list share a mesh; the first `outlined` get the outline.
struct MeshBatch {
    Mesh mesh;
    bool transparent = false;
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t outlined = 0;
};

// A soft dark ellipse on the surface under a piece.
struct BlobShadow {
    glm::vec3 centre;
    glm::vec2 radii; // along world x and z
    float strength;
};

struct LineVertex {
    glm::vec3 position;
    glm::vec4 colour;
    float across; // -1 at one edge of the ribbon, +1 at the other
};

struct MeshKeyHash {
    std::size_t operator()(const std::pair<Mesh, bool>& key) const noexcept;
};

class RenderQueue {
public:
    // Gathers the enabled renderers, emitters and lines of the loaded scenes, as seen from `eye`.
    void Collect(const World& world, glm::vec3 eye);

    // The batches that have instances this frame, opaque ones first.
    const std::vector<MeshBatch>& Batches() const noexcept { return _batches; }
    const std::vector<MeshInstance>& Instances() const noexcept { return _instances; }
    // Largest first, so that a toy's body shadow is laid before the smaller ones of its parts.
    const std::vector<BlobShadow>& Shadows() const noexcept { return _shadows; }
    // Farthest first, for blending.
    const std::vector<ParticleState>& Particles() const noexcept { return _particles; }
    // Six vertices (two triangles) per line segment.
    const std::vector<LineVertex>& LineVertices() const noexcept { return _lineVertices; }

    // Pieces wider than this (world units) are scenery and cast no blob.
    static constexpr float MaxShadowWidth = 6.f;

private:
    struct Bounds {
        glm::vec3 centre;
        glm::vec3 extent; // half size along world axes
    };
    struct Receiver {
        glm::vec2 min;
        glm::vec2 max;
        float top;
    };
    struct PendingBatch {
        std::vector<MeshInstance> outlined;
        std::vector<MeshInstance> plain;
    };

    void CollectMeshes(const World& world);
    void AddInstance(const MeshRenderer& renderer, const glm::mat4& model);
    void FlattenBatches();
    void CollectShadows();
    void CollectParticles(const World& world, glm::vec3 eye);
    void CollectLines(const World& world, glm::vec3 eye);
    void AddRibbon(const LineRenderer& line, glm::vec3 eye);

    std::vector<MeshRenderer*> _renderers;
    std::vector<ParticleEmitter*> _emitters;
    std::vector<LineRenderer*> _lines;
    std::vector<glm::vec3> _linePoints; // reused, so a frame of lines allocates nothing
    std::unordered_map<std::pair<Mesh, bool>, PendingBatch, MeshKeyHash> _pending;
    std::vector<Bounds> _casters;
    std::vector<Receiver> _receivers;
    std::vector<MeshBatch> _batches;
    std::vector<MeshInstance> _instances;
    std::vector<BlobShadow> _shadows;
    std::vector<ParticleState> _particles;
    std::vector<LineVertex> _lineVertices;
};

} // namespace clawline::engine
