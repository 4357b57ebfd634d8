#pragma once
// What one frame draws, gathered from the scene without touching the GPU: mesh renderers grouped into one
// batch per distinct mesh (drawn instanced), the blob shadows under the pieces that cast them, the live
// particles of every playing burst, and the camera-facing ribbons of line renderers. Pieces the camera
// cannot see are left out, and round pieces small on screen are drawn with fewer segments (their outline
// hull with fewer still), so a screen full of toys costs the vertex stage a fraction of their full detail.
// Buffers are kept from frame to frame, so a steady scene gathers without allocating.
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

// Instances [first, first + count) of the instance list share a mesh and a pass: lit, or the outline's
// inverted hull.
struct MeshBatch {
    Mesh mesh;
    bool transparent = false;
    bool outline = false;
    std::size_t first = 0;
    std::size_t count = 0;
};

// Where the frame is seen from, and how much work the queue may save.
struct RenderView {
    glm::mat4 viewProjection{1.f};
    glm::vec3 eye{0.f};
    // Pixels one world unit spans at a view depth of 1 (at depth w it spans this / w).
    float pixelsPerUnit = 0.f;
    bool cull = true;          // leave out pieces wholly outside the view
    bool levelOfDetail = true; // fewer segments for round pieces small on screen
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

// A batch's key: the mesh, whether it is transparent, whether it is the outline pass.
struct BatchKey {
    Mesh mesh;
    bool transparent = false;
    bool outline = false;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& key) const noexcept;
};

class RenderQueue {
public:
    // Gathers the enabled renderers, emitters and lines of the loaded scenes, as seen from the view.
    void Collect(const World& world, const RenderView& view);

    // The batches that have instances this frame: opaque lit ones, then outlines, then transparent ones.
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
    // How far (pixels) a round piece's facets may fall inside its true curve, and its outline hull's.
    static constexpr float LitTolerancePixels = 0.6f;
    static constexpr float OutlineTolerancePixels = 0.9f;
    // The segments that keep a curve of this radius on screen within the tolerance (never above the
    // authored count, never below six).
    static int SegmentsFor(float radiusPixels, float tolerancePixels, int authored);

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
    void CollectMeshes(const World& world, const RenderView& view);
    void AddInstance(const MeshRenderer& renderer, const glm::mat4& model, glm::vec3 extent,
                     const RenderView& view);
    void FlattenBatches();
    void CollectShadows();
    void CollectParticles(const World& world, glm::vec3 eye);
    void CollectLines(const World& world, glm::vec3 eye);
    void AddRibbon(const LineRenderer& line, glm::vec3 eye);

    std::vector<MeshRenderer*> _renderers;
    std::vector<ParticleEmitter*> _emitters;
    std::vector<LineRenderer*> _lines;
    std::vector<glm::vec3> _linePoints; // reused, so a frame of lines allocates nothing
    std::unordered_map<BatchKey, std::vector<MeshInstance>, BatchKeyHash> _pending;
    std::vector<Bounds> _casters;
    std::vector<Receiver> _receivers;
    std::vector<MeshBatch> _batches;
    std::vector<MeshInstance> _instances;
    std::vector<BlobShadow> _shadows;
    std::vector<ParticleState> _particles;
    std::vector<LineVertex> _lineVertices;
};

} // namespace clawline::engine
