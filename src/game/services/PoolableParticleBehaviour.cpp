/*
 * Times one play of a pooled effect: EnableAndPlayAt restarts the timer and the emitter, and
 * Update adds game time until the duration read in Awake is reached, then hands the object back
 * through the pool manager.
 */
#include "game/services/PoolableParticleBehaviour.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "game/services/PoolManager.hpp"

namespace clawline::game {

void PoolableParticleBehaviour::Awake() {
    _particleSystem = gameObject().GetComponent<engine::ParticleEmitter>();
    // Without an emitter the duration is 0, so the first Update ends the effect.
    _duration = _particleSystem ? _particleSystem->Duration() : 0.f;
}

void PoolableParticleBehaviour::EnableAndPlayAt(const glm::vec3& position) {
    transform().SetPosition(position);
    // Copies are reused, so the time left from an earlier play would otherwise cut this one short.
    _aliveTimer = 0.f;
    gameObject().SetActive(true);
    if (engine::ParticleEmitter* emitter = _particleSystem.Get()) {
        emitter->Play();
    }
}

void PoolableParticleBehaviour::Update() {
    _aliveTimer += engine::Time::DeltaTime();
    if (_aliveTimer >= _duration) {
        if (PoolManager* pools = PoolManager::Instance()) {
            pools->ReleaseParticleOfType(_particleId, *this);
        }
        // Releasing to the pool already deactivates the object; this line also ends the effect
        // when no pool manager exists.
        gameObject().SetActive(false);
    }
}

} // namespace clawline::game
