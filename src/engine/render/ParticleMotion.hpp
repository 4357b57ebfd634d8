#pragma once
// Where the particles of one burst are at a moment: each particle is a pure function of its index, the
// burst's seed and the time since the burst, so a burst looks the same on every run and in every replay.
#include "engine/render/ParticleEmitter.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace clawline::engine {

struct ParticleState {
    glm::vec3 position;
    float size;
    glm::vec4 colour;
};

// Appends the particles alive `age` seconds after a burst at `origin` whose up axis is `rotation` * +y.
void AddLiveParticles(const ParticleEmitterSettings& settings, std::uint32_t seed, float age,
                      glm::vec3 origin, glm::quat rotation, std::vector<ParticleState>& out);

} // namespace clawline::engine
