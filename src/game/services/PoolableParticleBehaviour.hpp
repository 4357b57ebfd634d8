#pragma once
// The component on each pooled effect object: plays its emitter where it is asked to and, once the emitter's
// authored duration has passed in game time, goes back to the pool of its effect, even if particles are
// still visible.
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/scene/Component.hpp"
#include "game/services/IPoolable.hpp"
#include "game/services/ParticleId.hpp"

#include <glm/glm.hpp>

namespace clawline::game {

class PoolableParticleBehaviour final : public engine::Component, public IPoolable {
public:
    explicit PoolableParticleBehaviour(game::ParticleId particleId = game::ParticleId::None)
        : _particleId(particleId) {}

    // The pool this effect returns to.
    game::ParticleId ParticleId() const noexcept { return _particleId; }
    // The emitter's duration, read when the component was created.
    float Duration() const noexcept { return _duration; }
    // Seconds of game time since the last play.
    float AliveTimer() const noexcept { return _aliveTimer; }

    // The effect's emitter, whose settings a caller may vary before playing it; null when it has none.
    engine::ParticleEmitter* Emitter() const noexcept { return _particleSystem.Get(); }
    // Moves the effect to the world position, activates it and plays its emitter from the start.
    void EnableAndPlayAt(const glm::vec3& position);

    void OnLeavingPool() override {}
    void OnReturningToPool() override {}

protected:
    void Awake() override;
    void Update() override;

private:
    game::ParticleId _particleId;
    engine::Ref<engine::ParticleEmitter> _particleSystem;
    float _duration = 0.f;
    float _aliveTimer = 0.f;
};

} // namespace clawline::game
