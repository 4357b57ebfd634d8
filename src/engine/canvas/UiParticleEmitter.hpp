#pragma once
// A burst of flat particles on a canvas: confetti, sparkles, coins. Each particle is a pure function of its
// index, the burst's seed and the time since the burst (unscaled, so effects play on while the game is
// paused), in the emitter's own rect space. With an attractor target the particles fly out, then home in on
// the target and vanish there, and the emitter reports each arrival.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace clawline::engine {

struct UiParticleSettings {
    int emitCount = 12;        // particles of one burst
    float emitTime = 0.f;      // seconds over which the burst is spread; 0 emits all at once
    float lifetime = 1.f;      // seconds each free particle lives
    float speed = 600.f;       // canvas units per second at birth
    float speedJitter = 0.5f;  // 0..1: each particle's speed varies this much
    float direction = 90.f;    // degrees counter-clockwise from +x of the middle of the spray
    float spreadAngle = 180.f; // degrees either side of the direction; 180 is every direction
    float gravity = 0.f;       // canvas units per second squared, downward
    float drag = 0.f;          // per second: how fast the birth speed dies away
    float startSize = 40.f;    // canvas units
    float endSize = 40.f;
    float spin = 0.f; // degrees per second at most, either way
    glm::vec4 startColour{1.f};
    glm::vec4 endColour{1.f};
    std::vector<glm::vec4> palette; // when given, each particle takes one of these (times the fade)
    std::string sprite;             // an icon name, or empty for plain shapes
    bool rectangles = false;        // plain shapes are slips of paper instead of dots
    float attractDelay = 0.35f;     // seconds a particle flies free before it homes in on the target
    float attractTime = 0.45f;      // seconds from there to the target
    std::uint32_t seed = 1;
};

// One particle as drawn: its centre in the emitter's rect space, size, turn and colour.
struct UiParticle {
    glm::vec2 position;
    glm::vec2 size;
    float rotationDegrees;
    glm::vec4 colour;
};

class UiParticleEmitter final : public Component {
public:
    UiParticleEmitter() = default;
    explicit UiParticleEmitter(UiParticleSettings settings) : _settings(std::move(settings)) {}

    const UiParticleSettings& Settings() const noexcept { return _settings; }
    void SetSettings(UiParticleSettings settings) { _settings = std::move(settings); }
    // The rect the particles fly to, or null for free particles.
    void SetAttractorTarget(RectTransform* target) noexcept { _target = target; }
    RectTransform* AttractorTarget() const noexcept { return _target.Get(); }

    // Starts a new burst now (replacing one still playing) and raises Started.
    void Play();
    // Ends the burst; its particles vanish.
    void Stop() noexcept { _playing = false; }
    // True from Play until the last particle has died or arrived (or Stop).
    bool IsPlaying() const;
    // The live particles of the burst now, into a reused list.
    void LiveParticles(std::vector<UiParticle>& out) const;

    Event<> Started;
    // A particle has reached the attractor target (its index in the burst).
    Event<int> ParticleReachedTarget;

protected:
    void Update() override;

private:
    double Age() const;
    float EndOfBurst() const;
    // The target's centre in the emitter's rect space.
    glm::vec2 TargetInLocalSpace() const;

    UiParticleSettings _settings;
    Ref<RectTransform> _target;
    double _playedAt = 0.0;
    bool _playing = false;
    int _arrived = 0;
    int _playCount = 0;
};

} // namespace clawline::engine
