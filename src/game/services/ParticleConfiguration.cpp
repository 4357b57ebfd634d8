/*
 * Reads the particle list strictly and turns each entry into a template that builds a poolable
 * particle object. Load checks an entry's field names, then its id, then its emitter settings, and
 * keeps the settings both in the specification and inside the template's factory. Lookups by id
 * scan the entries in authored order and throw when none matches.
 */
#include "game/services/ParticleConfiguration.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/runtime/NoDataException.hpp"
#include "game/services/PoolableParticleBehaviour.hpp"

#include <algorithm>
#include <initializer_list>

namespace clawline::game {
namespace {

// Refuses fields outside the given list, so a misspelt optional field fails instead of quietly
// leaving its default in force: "emitcount" is reported, not ignored.
void RequireKnownFields(const engine::AssetNode& node, std::initializer_list<std::string_view> known) {
    if (!node.IsObject()) {
        node.Fail("expected an object");
    }
    for (const auto& [key, value] : node.Raw().items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            node[key].Fail("unknown field");
        }
    }
}

// A burst is a moment of the screen: seconds, units and counts of that scale.
float ReadWithin(const engine::AssetNode& node, std::string_view key, float fallback, float low, float high) {
    // The range applies to authored values only; the fallback is returned unchecked.
    return node.Has(key) ? node[key].AsWithin(low, high) : fallback;
}

// An absent colour gives the fallback, but a present one must be complete: [1, 0.5, 0, 1] passes,
// three numbers fail on the array, and [255, 128, 0, 255] fails on its first number.
glm::vec4 ReadColour(const engine::AssetNode& node, std::string_view key, const glm::vec4& fallback) {
    if (!node.Has(key)) {
        return fallback;
    }
    const engine::AssetNode colour = node[key];
    if (!colour.IsArray() || colour.Size() != 4) {
        colour.Fail("expected [red, green, blue, alpha]");
    }
    glm::vec4 value;
    for (std::size_t i = 0; i < 4; ++i) {
        value[static_cast<int>(i)] = colour[i].As<float>();
        if (value[static_cast<int>(i)] < 0.f || value[static_cast<int>(i)] > 1.f) {
            colour[i].Fail("must be between 0 and 1");
        }
    }
    return value;
}

engine::Template MakeTemplate(const std::string& name, ParticleId id,
                              const engine::ParticleEmitterSettings& emitter) {
    // The factory runs later, when the references passed in here may be gone, so it captures the
    // name, id and settings by value. Each object it builds gets its emitter from that one copy.
    return {"Particles/" + name, [name, id, emitter](engine::Transform* parent) -> engine::GameObject& {
                engine::GameObject& object = engine::GameObject::Create(name, parent);
                object.AddComponent<engine::ParticleEmitter>(emitter);
                object.AddComponent<PoolableParticleBehaviour>(id);
                return object;
            }};
}

} // namespace

// The result refers into this configuration's own list, so it must not be kept longer than the
// configuration. If an id is listed twice, the first entry is returned.
const ParticleSpecification& ParticleConfiguration::GetSpecificationOfParticle(ParticleId particleId) const {
    for (const ParticleSpecification& entry : _particleSpecifications) {
        if (entry.ParticleId == particleId) {
            return entry;
        }
    }
    throw NoDataException(ParticleIdName(particleId), "ParticleSpecifications");
}

// An id without an entry throws NoDataException from the lookup, so there is no null template to
// test for.
const engine::Template& ParticleConfiguration::GetTemplateOf(ParticleId particleId) const {
    return GetSpecificationOfParticle(particleId).ParticleTemplate;
}

// Starts from the emitter's default settings and overwrites the fields the asset gives, so a new
// setting needs both its name in the known list and a read below; without the name, assets that
// use it are refused.
engine::ParticleEmitterSettings ParticleConfiguration::ReadEmitter(const engine::AssetNode& node) {
    RequireKnownFields(node, {"duration", "emitCount", "emitTime", "lifetime", "speed", "speedJitter",
                              "spreadAngle", "gravity", "startSize", "endSize", "startColour", "endColour",
                              "seed"});
    engine::ParticleEmitterSettings settings;
    settings.duration = ReadWithin(node, "duration", settings.duration, 0.f, 60.f);
    // Read directly because ReadWithin works in floats and a count is a whole number.
    settings.emitCount = node.Has("emitCount") ? node["emitCount"].AsWithin(0, 1000) : settings.emitCount;
    settings.emitTime = ReadWithin(node, "emitTime", settings.emitTime, 0.f, 60.f);
    settings.lifetime = ReadWithin(node, "lifetime", settings.lifetime, 0.f, 60.f);
    settings.speed = ReadWithin(node, "speed", settings.speed, 0.f, 100.f);
    settings.speedJitter = ReadWithin(node, "speedJitter", settings.speedJitter, 0.f, 100.f);
    settings.spreadAngle = ReadWithin(node, "spreadAngle", settings.spreadAngle, 0.f, 360.f);
    settings.gravity = ReadWithin(node, "gravity", settings.gravity, -100.f, 100.f);
    settings.startSize = ReadWithin(node, "startSize", settings.startSize, 0.f, 10.f);
    settings.endSize = ReadWithin(node, "endSize", settings.endSize, 0.f, 10.f);
    settings.startColour = ReadColour(node, "startColour", settings.startColour);
    settings.endColour = ReadColour(node, "endColour", settings.endColour);
    // Read as a signed number and tested before the cast, since -1 cast to 32 unsigned bits would
    // become the valid-looking seed 4294967295. An absent seed is 1.
    const int seed = node.Get<int>("seed", 1);
    if (seed < 0) {
        node["seed"].Fail("must not be below 0");
    }
    settings.seed = static_cast<std::uint32_t>(seed);
    return settings;
}

ParticleConfiguration ParticleConfiguration::Load(const engine::AssetNode& node) {
    RequireKnownFields(node, {"ParticleSpecifications"});
    ParticleConfiguration configuration;
    const engine::AssetNode specifications = node["ParticleSpecifications"];
    for (std::size_t i = 0; i < specifications.Size(); ++i) {
        const engine::AssetNode entry = specifications[i];
        RequireKnownFields(entry, {"ParticleId", "ParticleTemplate"});
        const std::string idName = entry["ParticleId"].As<std::string>();
        const std::optional<game::ParticleId> id = ParticleIdFromName(idName);
        // The id is dereferenced below, so an unknown name has to stop the load here.
        if (!id) {
            entry["ParticleId"].Fail("unknown particle id \"" + idName + "\"");
        }
        const engine::AssetNode templateNode = entry["ParticleTemplate"];
        RequireKnownFields(templateNode, {"Name", "Emitter"});
        const std::string name = templateNode["Name"].As<std::string>();
        const engine::ParticleEmitterSettings emitter = ReadEmitter(templateNode["Emitter"]);
        // The id goes in twice: the specification is found by it, and the template hands it to the
        // PoolableParticleBehaviour of each object it builds.
        configuration._particleSpecifications.push_back({*id, MakeTemplate(name, *id, emitter), emitter});
    }
    return configuration;
}

} // namespace clawline::game
