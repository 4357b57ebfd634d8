/*
 * Computes a burst of particles from its age alone: no particle is stored, and LiveParticles works
 * out each one anew from its index, the seed and the time since Play. Without a target a particle
 * flies freely for its lifetime; with one it flies freely for attractDelay and is then drawn in
 * over attractTime. Update shares that timing to report arrivals, so a change to the flight time
 * must be made in EndOfBurst, LiveParticles and Update alike.
 */
#include "engine/canvas/UiParticleEmitter.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

#include "engine/core/SeededNoise.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::engine {
namespace {

// Spreads the births evenly: an emitTime of 1 with four particles gives 0, 0.25, 0.5 and 0.75. A
// single particle is born at once.
float Birth(const UiParticleSettings& settings, int index) {
    const int count = std::max(settings.emitCount, 1);
    return count > 1 ? settings.emitTime * static_cast<float>(index) / static_cast<float>(count) : 0.f;
}

// Where a free particle is `life` seconds after its birth: thrown out, slowed by drag, pulled by gravity.
glm::vec2 FreePosition(const UiParticleSettings& settings, std::uint32_t seed, int index, float life) {
    const auto i = static_cast<std::uint32_t>(index);
    const float spread = std::clamp(settings.spreadAngle, 0.f, 180.f);
    // The last argument of the noise call tells the draws of one particle apart: 0 angle, 1 speed,
    // 2 palette, 3 spin, 4 starting rotation. A new random property needs its own number, or it
    // would move in step with another.
    const float angle = glm::radians(settings.direction + (SeededNoise01(seed, i, 0) * 2.f - 1.f) * spread);
    const float jitter = std::clamp(settings.speedJitter, 0.f, 1.f);
    // Jitter only slows particles down: a speed of 100 with jitter 0.3 lies between 70 and 100.
    const float speed = settings.speed * (1.f - jitter * SeededNoise01(seed, i, 1));
    // With drag k the distance covered is v (1 - e^(-k t)) / k, which tends to v t as k goes to 0.
    const float travelled =
        settings.drag > 0.f ? speed * (1.f - std::exp(-settings.drag * life)) / settings.drag : speed * life;
    return glm::vec2(std::cos(angle), std::sin(angle)) * travelled -
           glm::vec2(0.f, 0.5f * settings.gravity * life * life);
}

} // namespace

// The burst's state is reset before Started is raised, so handlers already see the new burst.
void UiParticleEmitter::Play() {
    _playedAt = Time::UnscaledTime();
    _playing = true;
    _arrived = 0;
    ++_playCount;
    Started.Raise();
}

double UiParticleEmitter::Age() const {
    return Time::UnscaledTime() - _playedAt;
}

// The burst ends when its last particle does, so this adds the flight time to the latest birth.
float UiParticleEmitter::EndOfBurst() const {
    const float flight = _target ? _settings.attractDelay + _settings.attractTime : _settings.lifetime;
    return Birth(_settings, std::max(_settings.emitCount - 1, 0)) + flight;
}

bool UiParticleEmitter::IsPlaying() const {
    return _playing && Age() < EndOfBurst();
}

glm::vec2 UiParticleEmitter::TargetInLocalSpace() const {
    const RectTransform* target = _target.Get();
    if (!target) {
        return glm::vec2(0.f);
    }
    // Particles live in the emitter's local space, so the target's world position is brought
    // there. It is read again on each call, so homing follows a moving target.
    const glm::vec3 world = target->transform().Position();
    const glm::vec3 local = glm::inverse(transform().LocalToWorldMatrix()) * glm::vec4(world, 1.f);
    return glm::vec2(local);
}

void UiParticleEmitter::LiveParticles(std::vector<UiParticle>& out) const {
    out.clear();
    if (!_playing) {
        return;
    }
    const auto age = static_cast<float>(Age());
    // The play count shifts the seed, so a replay looks different while the particles of one burst
    // keep their values from frame to frame.
    const std::uint32_t seed = _settings.seed + static_cast<std::uint32_t>(_playCount) * 7919u;
    const bool homing = _target.Get() != nullptr;
    const glm::vec2 target = TargetInLocalSpace();
    for (int index = 0; index < _settings.emitCount; ++index) {
        const float life = age - Birth(_settings, index);
        const float span = homing ? _settings.attractDelay + _settings.attractTime : _settings.lifetime;
        if (life < 0.f || life >= span || span <= 0.f) {
            continue;
        }
        // Capping the time at attractDelay freezes the free flight there, which gives the pull a
        // fixed starting point.
        glm::vec2 position = FreePosition(_settings, seed, index, std::min(life, _settings.attractDelay));
        if (homing && life > _settings.attractDelay) {
            const float u = std::clamp(
                (life - _settings.attractDelay) / std::max(_settings.attractTime, 1e-4f), 0.f, 1.f);
            // Eases in and out: a quarter of the way through the time, the particle has covered
            // about 0.16 of the distance; at half, exactly 0.5.
            position = glm::mix(position, target, u * u * (3.f - 2.f * u));
        } else if (!homing) {
            position = FreePosition(_settings, seed, index, life);
        }
        const float t = life / span;
        const auto i = static_cast<std::uint32_t>(index);
        glm::vec4 colour = glm::mix(_settings.startColour, _settings.endColour, t);
        if (!_settings.palette.empty()) {
            const auto pick = static_cast<std::size_t>(SeededNoise01(seed, i, 2) * _settings.palette.size());
            // The index is capped because a noise value of 1 would point just past the palette's
            // end. Multiplying keeps the fade from start to end colour.
            colour *= _settings.palette[std::min(pick, _settings.palette.size() - 1)];
        }
        const float size = glm::mix(_settings.startSize, _settings.endSize, t);
        const glm::vec2 extent = _settings.rectangles ? glm::vec2(size, size * 0.55f) : glm::vec2(size);
        const float spin = (SeededNoise01(seed, i, 3) * 2.f - 1.f) * _settings.spin;
        out.push_back({position, extent, SeededNoise01(seed, i, 4) * 360.f + spin * life, colour});
    }
}

void UiParticleEmitter::Update() {
    if (!_playing || !_target) {
        return;
    }
    const auto age = static_cast<float>(Age());
    const float flight = _settings.attractDelay + _settings.attractTime;
    // Arrivals are reported in birth order; an emitter destroyed by a handler stops reporting.
    const Ref<UiParticleEmitter> self(this);
    // A loop, since several particles can land between two frames. With a flight of 1 second and
    // births 0.25 apart, index 2 arrives at 1.5.
    while (_arrived < _settings.emitCount && age >= Birth(_settings, _arrived) + flight) {
        const int index = _arrived++;
        ParticleReachedTarget.Raise(index);
        // The reference is tested first, because `_playing` may not be read once the emitter is
        // gone.
        if (!self.Get() || !_playing) {
            return;
        }
    }
}

} // namespace clawline::engine
