#pragma once
// A burst of billboard particles as data: how long the effect lasts, how many particles it emits and how they
// fly, fade and shrink. Play marks the game time of the burst; the renderer draws each particle as a pure
// function of the time since then and the seed, so a replay draws the same puff.
#include "engine/scene/Component.hpp"
#include "engine/time/Time.hpp"

#include <glm/glm.hpp>

#include <cstdint>

namespace clawline::engine {

struct ParticleEmitterSettings {
    float duration = 1.f;      // seconds the effect runs (its owner may recycle it after this)
    int emitCount = 12;        // particles of one burst
    float emitTime = 0.f;      // seconds over which the burst is spread; 0 emits all at once
    float lifetime = 0.6f;     // seconds each particle lives
    float speed = 2.f;         // world units per second at birth
    float speedJitter = 0.5f;  // 0..1: each particle's speed varies this much
    float spreadAngle = 180.f; // degrees around the emitter's up axis; 180 is every direction
    float gravity = 0.f;       // world units per second squared, downward
    float startSize = 0.2f;    // world units
    float endSize = 0.f;
    glm::vec4 startColour{1.f};
    glm::vec4 endColour{1.f, 1.f, 1.f, 0.f};
    std::uint32_t seed = 1;
};

class ParticleEmitter final : public Component {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(const ParticleEmitterSettings& settings) : _settings(settings) {}

    const ParticleEmitterSettings& Settings() const noexcept { return _settings; }
    // Replaces the authored settings (a burst already playing takes them at once).
    void SetSettings(const ParticleEmitterSettings& settings) noexcept { _settings = settings; }
    // The effect's main duration in seconds.
    float Duration() const noexcept { return _settings.duration; }

    // Starts a new burst now (replacing a burst still playing).
    void Play() {
        _playedAt = Time::GameTime();
        _playing = true;
        ++_playCount;
    }
    // Ends the burst; its particles vanish.
    void Stop() noexcept { _playing = false; }
    // True from Play until the last particle of the burst has died (or Stop).
    bool IsPlaying() const {
        return _playing && Time::GameTime() - _playedAt < _settings.emitTime + _settings.lifetime;
    }
    // Seconds of game time since the last Play.
    double TimeSincePlay() const { return Time::GameTime() - _playedAt; }
    // The number of bursts played so far (the renderer varies its seed by it).
    int PlayCount() const noexcept { return _playCount; }

private:
    ParticleEmitterSettings _settings;
    double _playedAt = 0.0;
    bool _playing = false;
    int _playCount = 0;
};

} // namespace clawline::engine
