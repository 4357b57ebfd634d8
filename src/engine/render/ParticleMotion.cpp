/*
 * Works out where a burst's particles are at a given age in closed form, keeping no state between
 * calls. AddLiveParticles derives a birth time from each index, skips particles not yet born or
 * already expired, and turns seeded noise into a direction within a cone and a speed.
 */
#include "engine/render/ParticleMotion.hpp"

#include "engine/core/SeededNoise.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::engine {
namespace {

// A direction inside the cone of `spreadDegrees` around +y, evenly over the cone's cap of the unit sphere.
glm::vec3 DirectionInCone(float spreadDegrees, float r1, float r2) {
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.f, 180.f));
    // Picking the cosine evenly between 1 and cos(spread) gives equal areas of the cap equal
    // chances; at 60 degrees, r1 = 1 yields 0.5, the cone's rim.
    const float cosTheta = 1.f - r1 * (1.f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = r2 * 2.f * glm::pi<float>();
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

} // namespace

void AddLiveParticles(const ParticleEmitterSettings& settings, std::uint32_t seed, float age,
                      glm::vec3 origin, glm::quat rotation, std::vector<ParticleState>& out) {
    const int count = std::max(settings.emitCount, 0);
    if (settings.lifetime <= 0.f) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint32_t>(i);
        // Births stop short of emitTime itself: 4 particles over 1 second are born at 0, 0.25, 0.5
        // and 0.75.
        const float birth =
            count > 1 ? settings.emitTime * static_cast<float>(i) / static_cast<float>(count) : 0.f;
        const float life = age - birth;
        if (life < 0.f || life >= settings.lifetime) {
            continue;
        }
        const float t = life / settings.lifetime;
        const glm::vec3 direction =
            rotation * DirectionInCone(settings.spreadAngle, SeededNoise01(seed, index, 0),
                                       SeededNoise01(seed, index, 1));
        const float jitter = std::clamp(settings.speedJitter, 0.f, 1.f);
        const float speed = settings.speed * (1.f - jitter * SeededNoise01(seed, index, 2));
        // Gravity is added after the rotation, so it pulls along world -y however the emitter is
        // turned.
        const glm::vec3 position =
            origin + direction * speed * life + glm::vec3(0.f, -0.5f * settings.gravity * life * life, 0.f);
        const float size = glm::mix(settings.startSize, settings.endSize, t);
        out.push_back({position, size, glm::mix(settings.startColour, settings.endColour, t)});
    }
}

} // namespace clawline::engine
