#pragma once
// The authored particle effects, from assets/ParticleConfiguration.json: for each effect its id and its
// template, an object carrying a ParticleEmitter with the authored settings and a PoolableParticleBehaviour.
#include "engine/render/ParticleEmitter.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/Resources.hpp"
#include "game/services/ParticleId.hpp"

#include <vector>

namespace clawline::game {

struct ParticleSpecification {
    game::ParticleId ParticleId = game::ParticleId::None;
    engine::Template ParticleTemplate;
    // The emitter settings the template puts on each copy.
    engine::ParticleEmitterSettings Emitter;
};

class ParticleConfiguration {
public:
    const std::vector<ParticleSpecification>& ParticleSpecifications() const noexcept {
        return _particleSpecifications;
    }
    // The first entry of the id; throws NoDataException naming the id and "ParticleSpecifications".
    const ParticleSpecification& GetSpecificationOfParticle(ParticleId particleId) const;
    // The template of the id's first entry (the same failure).
    const engine::Template& GetTemplateOf(ParticleId particleId) const;

    // Reads the specifications; a bad field fails naming the file and field.
    static ParticleConfiguration Load(const engine::AssetNode& node);
    // Reads emitter settings; a bad field fails naming the file and field.
    static engine::ParticleEmitterSettings ReadEmitter(const engine::AssetNode& node);

private:
    std::vector<ParticleSpecification> _particleSpecifications;
};

} // namespace clawline::game
