/*
 * Turns the world's components into flat lists ready for upload, in one pass per frame started by
 * Collect. Mesh renderers are first sorted into pending lists by batch key, then laid end to end
 * so that a batch is just a range of instances. The same walk notes which pieces cast and which
 * receive blob shadows, and the shadow step pairs them afterwards. Particles and line ribbons are
 * gathered independently, using the eye position for sorting and for facing.
 */
#include "engine/render/RenderQueue.hpp"

#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace clawline::engine {
namespace {

// A component without a scene is not drawn; a persistent scene counts even when it does not report
// itself as loaded.
bool InLoadedScene(const Component& component) {
    const Scene* scene = component.gameObject().GetScene();
    return scene && (scene->IsLoaded() || scene->IsPersistent());
}

template <typename T>
bool Drawn(const T* component) {
    return component->IsActiveAndEnabled() && InLoadedScene(*component);
}

// Flat pieces (the floor, belt plates) receive blob shadows instead of casting them.
bool IsFlat(glm::vec3 extent) {
    const float width = std::max(extent.x, extent.z);
    // Extents are half sizes, so a piece must be at least 0.6 units across: (1, 0.2, 0.5) is flat
    // because 0.2 is below 0.3 * 1.
    return extent.y < 0.3f * width && width >= 0.3f;
}

// The row of a matrix (glm stores columns).
glm::vec4 Row(const glm::mat4& m, int row) {
    return {m[0][row], m[1][row], m[2][row], m[3][row]};
}

// The six planes of the view volume as (normal, offset), the inside on the positive side.
std::array<glm::vec4, 6> ViewPlanes(const glm::mat4& viewProjection) {
    const glm::vec4 x = Row(viewProjection, 0);
    const glm::vec4 y = Row(viewProjection, 1);
    const glm::vec4 z = Row(viewProjection, 2);
    const glm::vec4 w = Row(viewProjection, 3);
    // Clip space keeps -w <= x <= w, which gives w + x >= 0 and w - x >= 0, and likewise for y and
    // z. The planes are not normalised, so only the sign of a distance means something.
    return {w + x, w - x, w + y, w - y, w + z, w - z};
}

// Tests the box corner lying farthest along each plane's normal; if even that one is behind a
// plane, the whole box is. With normal (1, 0, 0) and offset 1, centre x -3 and extent 1 give -1,
// so it is outside. A box beyond a corner of the view may pass all six tests and be kept, which
// costs a draw but loses nothing visible.
bool OutsideView(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, glm::vec3 extent) {
    return std::any_of(planes.begin(), planes.end(), [&](const glm::vec4& plane) {
        const glm::vec3 normal(plane);
        return glm::dot(normal, centre) + plane.w + glm::dot(glm::abs(normal), extent) < 0.f;
    });
}

// The radius (world units) of a piece's tightest curve, the one its segments must follow; zero for shapes
// without curves.
float CurveRadius(const Mesh& mesh, const glm::mat3& axes, glm::vec3 extent) {
    switch (mesh.shape) {
    case MeshShape::Box:
    case MeshShape::Quad:
        return 0.f;
    case MeshShape::RoundedBox: {
        // The largest axis scale is used, so an unevenly stretched piece gets enough segments for
        // its most magnified direction.
        const float scale = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
        const float smallest = std::min({mesh.size.x, mesh.size.y, mesh.size.z});
        return std::clamp(mesh.roundness, 0.f, 0.5f) * smallest * scale;
    }
    default:
        return std::max({extent.x, extent.y, extent.z});
    }
}

} // namespace

// Equal keys hash alike, as BatchKey's equality requires; the two constants merely set apart keys
// that differ in their pass flags.
std::size_t BatchKeyHash::operator()(const BatchKey& key) const noexcept {
    return MeshHash{}(key.mesh) ^ (key.transparent ? 0x9E3779B9u : 0u) ^ (key.outline ? 0x7F4A7C15u : 0u);
}

int RenderQueue::SegmentsFor(float radiusPixels, float tolerancePixels, int authored) {
    constexpr int Fewest = 6;
    if (authored <= Fewest) {
        return authored;
    }
    // Also keeps the division and the arc cosine below in range, as a radius of zero ends here.
    if (radiusPixels <= tolerancePixels) {
        return Fewest;
    }
    // A chord of a circle of radius r spanning pi / n of it falls r (1 - cos(pi / n)) inside the curve.
    const float needed = glm::pi<float>() / std::acos(1.f - tolerancePixels / radiusPixels);
    // Rounded up to an even count: radius 30 and tolerance 0.6 need 15.7, giving 16, while
    // tolerance 0.9 needs 12.8, giving 14. The clamp may still return an odd authored count.
    const int even = 2 * static_cast<int>(std::ceil(needed * 0.5f));
    return std::clamp(even, Fewest, authored);
}

// The order matters for the first three steps: flattening reads the pending lists and the shadow
// step reads the casters and receivers, all filled by CollectMeshes.
void RenderQueue::Collect(const World& world, const RenderView& view) {
    CollectMeshes(world, view);
    FlattenBatches();
    CollectShadows();
    CollectParticles(world, view.eye);
    CollectLines(world, view.eye);
}

void RenderQueue::CollectMeshes(const World& world, const RenderView& view) {
    // The lists are emptied but their keys stay, which keeps their storage for the next frame;
    // FlattenBatches skips the ones left empty.
    for (auto& [key, pending] : _pending) {
        pending.clear();
    }
    _casters.clear();
    _receivers.clear();
    _renderers.clear();
    world.FindComponents(_renderers, false);
    const std::array<glm::vec4, 6> planes = ViewPlanes(view.viewProjection);
    for (const MeshRenderer* renderer : _renderers) {
        if (!Drawn(renderer)) {
            continue;
        }
        const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
        const glm::vec3 half = renderer->GetMesh().size * 0.5f;
        const glm::mat3 axes(model);
        // Half size of the world box around the rotated piece: each axis adds its absolute reach.
        // A unit cube turned 45 degrees about y grows from 0.5 to about 0.71 in x and z.
        const glm::vec3 extent =
            glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
        const glm::vec3 centre(model[3]);
        // Shadows are laid whether or not the piece itself is seen: a blob may reach into the view.
        if (!view.cull || !OutsideView(planes, centre, extent)) {
            AddInstance(*renderer, model, extent, view);
        }
        // A piece is a receiver or a possible caster, not both, so flat pieces cannot shadow
        // themselves. Receivers are kept as a rectangle in x and z plus the height of their top.
        if (IsFlat(extent)) {
            _receivers.push_back({{centre.x - extent.x, centre.z - extent.z},
                                  {centre.x + extent.x, centre.z + extent.z},
                                  centre.y + extent.y});
        } else if (renderer->CastsShadow() && std::max(extent.x, extent.z) * 2.f <= MaxShadowWidth) {
            _casters.push_back({centre, extent});
        }
    }
}

void RenderQueue::AddInstance(const MeshRenderer& renderer, const glm::mat4& model, glm::vec3 extent,
                              const RenderView& view) {
    const Material& material = renderer.GetMaterial();
    const glm::vec4 colour = material.BaseColor();
    const glm::vec4 emission =
        material.EmissionEnabled() ? glm::vec4(glm::vec3(material.EmissionColor()), 0.f) : glm::vec4(0.f);
    const glm::vec4 flash(glm::vec3(material.FlashColor()), std::clamp(material.FlashAmount(), 0.f, 1.f));
    const MeshInstance instance{model, colour, emission, flash};
    const bool transparent = colour.a < 0.999f;
    Mesh lit = renderer.GetMesh();
    Mesh hull = lit;
    // The clip-space w of the piece's centre, which is the view depth under a perspective
    // projection. Pieces at or behind the eye keep their authored segments, as dividing by such a
    // depth has no useful meaning.
    const float depth = glm::dot(Row(view.viewProjection, 3), model[3]);
    if (view.levelOfDetail && depth > 1e-3f) {
        // A radius of 0.5 at depth 10 with 1000 pixels per unit covers 50 pixels.
        const float radiusPixels = CurveRadius(lit, glm::mat3(model), extent) * view.pixelsPerUnit / depth;
        if (radiusPixels > 0.f) {
            lit.segments = SegmentsFor(radiusPixels, LitTolerancePixels, lit.segments);
            hull.segments = SegmentsFor(radiusPixels, OutlineTolerancePixels, hull.segments);
        }
    }
    _pending[{lit, transparent, false}].push_back(instance);
    // Transparent pieces get no outline, so the transparent and outline flags are not set together
    // in any key.
    if (renderer.Outlined() && !transparent) {
        _pending[{hull, false, true}].push_back(instance);
    }
}

void RenderQueue::FlattenBatches() {
    _batches.clear();
    _instances.clear();
    // Opaque pieces first, their outlines after them, then the transparent ones.
    for (const auto& [transparent, outline] : {std::pair{false, false}, {false, true}, {true, false}}) {
        for (const auto& [key, pending] : _pending) {
            if (key.transparent != transparent || key.outline != outline || pending.empty()) {
                continue;
            }
            // The range start is the list's size before this batch is appended, so this must come
            // before the insert.
            _batches.push_back({key.mesh, transparent, outline, _instances.size(), pending.size()});
            _instances.insert(_instances.end(), pending.begin(), pending.end());
        }
    }
}

void RenderQueue::CollectShadows() {
    _shadows.clear();
    for (const Bounds& caster : _casters) {
        const float bottom = caster.centre.y - caster.extent.y;
        const glm::vec2 at(caster.centre.x, caster.centre.z);
        float ground = 0.f;
        bool found = false;
        for (const Receiver& receiver : _receivers) {
            // Picks the highest surface under the caster's centre. The 0.1 slack accepts a piece
            // sunk slightly into its floor, and found lets a surface below height zero win over
            // the initial ground value.
            if (receiver.top <= bottom + 0.1f && (!found || receiver.top > ground) &&
                glm::all(glm::greaterThanEqual(at, receiver.min)) &&
                glm::all(glm::lessThanEqual(at, receiver.max))) {
                ground = receiver.top;
                found = true;
            }
        }
        if (!found) {
            continue;
        }
        // Higher pieces throw a fainter, wider shadow.
        const float gap = std::max(bottom - ground, 0.f);
        // Strength falls linearly to nothing at a gap of 3: a gap of 1.5 gives 0.21, and a gap of
        // 1 widens the radii to 1.3 times the extent.
        const float strength = 0.42f * std::clamp(1.f - gap / 3.f, 0.f, 1.f);
        if (strength <= 0.01f) {
            continue;
        }
        const glm::vec2 radii = glm::vec2(caster.extent.x, caster.extent.z) * (1.15f + 0.15f * gap);
        // Lifted by 0.01 so that the ellipse does not fight with the surface for the same depth.
        _shadows.push_back({{caster.centre.x, ground + 0.01f, caster.centre.z}, radii, strength});
    }
    std::sort(_shadows.begin(), _shadows.end(), [](const BlobShadow& a, const BlobShadow& b) {
        return a.radii.x * a.radii.y > b.radii.x * b.radii.y;
    });
}

void RenderQueue::CollectParticles(const World& world, glm::vec3 eye) {
    _particles.clear();
    _emitters.clear();
    world.FindComponents(_emitters, false);
    for (const ParticleEmitter* emitter : _emitters) {
        if (!Drawn(emitter) || !emitter->IsPlaying()) {
            continue;
        }
        const Transform& transform = emitter->transform();
        // Mixing in the play count gives each replay its own pattern; seed 5 at count 2 becomes
        // 15843. Unsigned arithmetic wraps, so large counts are harmless.
        const std::uint32_t seed =
            emitter->Settings().seed + static_cast<std::uint32_t>(emitter->PlayCount()) * 7919u;
        AddLiveParticles(emitter->Settings(), seed, static_cast<float>(emitter->TimeSincePlay()),
                         transform.Position(), transform.Rotation(), _particles);
    }
    // One sort across all emitters, as particles of different bursts may overlap on screen.
    // Squared distances order the same as distances and save the roots.
    std::sort(_particles.begin(), _particles.end(), [eye](const ParticleState& a, const ParticleState& b) {
        const glm::vec3 da = a.position - eye;
        const glm::vec3 db = b.position - eye;
        return glm::dot(da, da) > glm::dot(db, db);
    });
}

void RenderQueue::CollectLines(const World& world, glm::vec3 eye) {
    _lineVertices.clear();
    _lines.clear();
    world.FindComponents(_lines, false);
    for (const LineRenderer* line : _lines) {
        if (Drawn(line) && line->PositionCount() >= 2) {
            AddRibbon(*line, eye);
        }
    }
}

void RenderQueue::AddRibbon(const LineRenderer& line, glm::vec3 eye) {
    // The line's points are in its object's space; the ribbon faces the eye in world space.
    const glm::mat4 toWorld = line.transform().LocalToWorldMatrix();
    _linePoints.clear();
    for (const glm::vec3& local : line.Positions()) {
        _linePoints.push_back(glm::vec3(toWorld * glm::vec4(local, 1.f)));
    }
    const std::vector<glm::vec3>& points = _linePoints;
    const float width = line.Width();
    const glm::vec4 colour = line.Color();
    // Half-width offset at point i, at right angles to both the line and the view. The direction
    // runs from the previous to the next point, clamped at the ends, which averages the bend at a
    // joint. Where points coincide or the line runs straight at the eye, the cross product
    // vanishes and world x is used instead.
    const auto sideAt = [&](std::size_t i) {
        const glm::vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const glm::vec3 side = glm::cross(along, eye - points[i]);
        const float length = glm::length(side);
        return length > 1e-6f ? side / length * (width * 0.5f) : glm::vec3(width * 0.5f, 0.f, 0.f);
    };
    glm::vec3 previousSide = sideAt(0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 side = sideAt(i);
        const LineVertex a{points[i - 1] - previousSide, colour, -1.f};
        const LineVertex b{points[i - 1] + previousSide, colour, 1.f};
        const LineVertex c{points[i] - side, colour, -1.f};
        const LineVertex d{points[i] + side, colour, 1.f};
        // Two triangles sharing the diagonal a-d. Reusing the side of the shared point for the
        // next segment makes neighbouring quads meet without a gap.
        _lineVertices.insert(_lineVertices.end(), {a, b, d, a, d, c});
        previousSide = side;
    }
}

} // namespace clawline::engine
