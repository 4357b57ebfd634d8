#include "engine/render/RenderQueue.hpp"

#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {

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
    return extent.y < 0.3f * width && width >= 0.3f;
}

} // namespace

std::size_t MeshKeyHash::operator()(const std::pair<Mesh, bool>& key) const noexcept {
    return MeshHash{}(key.first) ^ (key.second ? 0x9E3779B9u : 0u);
}

void RenderQueue::Collect(const World& world, glm::vec3 eye) {
    CollectMeshes(world);
    FlattenBatches();
    CollectShadows();
    CollectParticles(world, eye);
    CollectLines(world, eye);
}

void RenderQueue::CollectMeshes(const World& world) {
    for (auto& [key, pending] : _pending) {
        pending.outlined.clear();
        pending.plain.clear();
    }
    _casters.clear();
    _receivers.clear();
    _renderers.clear();
    world.FindComponents(_renderers, false);
    for (const MeshRenderer* renderer : _renderers) {
        if (!Drawn(renderer)) {
            continue;
        }
        const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
        AddInstance(*renderer, model);
        const glm::vec3 half = renderer->GetMesh().size * 0.5f;
        const glm::mat3 axes(model);
        const glm::vec3 extent =
            glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
        const glm::vec3 centre(model[3]);
        if (IsFlat(extent)) {
            _receivers.push_back({{centre.x - extent.x, centre.z - extent.z},
                                  {centre.x + extent.x, centre.z + extent.z},
                                  centre.y + extent.y});
        } else if (renderer->CastsShadow() && std::max(extent.x, extent.z) * 2.f <= MaxShadowWidth) {
            _casters.push_back({centre, extent});
        }
    }
}

void RenderQueue::AddInstance(const MeshRenderer& renderer, const glm::mat4& model) {
    const Material& material = renderer.GetMaterial();
    const glm::vec4 colour = material.BaseColor();
    const glm::vec4 emission =
        material.EmissionEnabled() ? glm::vec4(glm::vec3(material.EmissionColor()), 0.f) : glm::vec4(0.f);
    const glm::vec4 flash(glm::vec3(material.FlashColor()), std::clamp(material.FlashAmount(), 0.f, 1.f));
    PendingBatch& pending = _pending[{renderer.GetMesh(), colour.a < 0.999f}];
    (renderer.Outlined() ? pending.outlined : pending.plain).push_back({model, colour, emission, flash});
}

void RenderQueue::FlattenBatches() {
    _batches.clear();
    _instances.clear();
    for (const bool transparent : {false, true}) {
        for (const auto& [key, pending] : _pending) {
            const std::size_t count = pending.outlined.size() + pending.plain.size();
            if (key.second != transparent || count == 0) {
                continue;
            }
            _batches.push_back({key.first, transparent, _instances.size(), count, pending.outlined.size()});
            _instances.insert(_instances.end(), pending.outlined.begin(), pending.outlined.end());
            _instances.insert(_instances.end(), pending.plain.begin(), pending.plain.end());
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
        const float strength = 0.42f * std::clamp(1.f - gap / 3.f, 0.f, 1.f);
        if (strength <= 0.01f) {
            continue;
        }
        const glm::vec2 radii = glm::vec2(caster.extent.x, caster.extent.z) * (1.15f + 0.15f * gap);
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
        const std::uint32_t seed =
            emitter->Settings().seed + static_cast<std::uint32_t>(emitter->PlayCount()) * 7919u;
        AddLiveParticles(emitter->Settings(), seed, static_cast<float>(emitter->TimeSincePlay()),
                         transform.Position(), transform.Rotation(), _particles);
    }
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
        _lineVertices.insert(_lineVertices.end(), {a, b, d, a, d, c});
        previousSide = side;
    }
}

} // namespace clawline::engine
