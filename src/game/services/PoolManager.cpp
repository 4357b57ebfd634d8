/*
 * Keeps one pool of effect copies per particle id in a map and routes requests by id to the pool
 * templates of the header. Initialization fills the map from the game configuration, which
 * therefore has to exist first. Afterwards an effect is taken by id, plays, and comes back under
 * the same id, both ways through the same lookup.
 */
#include "game/services/PoolManager.hpp"

#include "game/runtime/GameConfiguration.hpp"

namespace clawline::game {

void PoolManager::CreateParticlePools() {
    const GameConfiguration* configuration = GameConfiguration::Instance();
    if (!configuration) {
        throw engine::InvalidOperationException("The pools need GameConfiguration to have started");
    }
    _particlePools.clear();
    for (const ParticleSpecification& entry :
         configuration->ParticleConfiguration().ParticleSpecifications()) {
        CreateParticlePool(entry);
    }
}

void PoolManager::CreateParticlePool(const ParticleSpecification& particleSpecification) {
    PoolContainer<PoolableParticleBehaviour> container;
    // The null parent places the copies under the pool manager's own object.
    CreatePool(container, particleSpecification.ParticleTemplate, ParticlePoolSize, nullptr);
    // The container is filled before it is moved into the map, so if a template lacks the poolable
    // component, the exception leaves the map without a half-built pool.
    _particlePools.insert_or_assign(particleSpecification.ParticleId, std::move(container));
}

PoolManager::PoolContainer<PoolableParticleBehaviour>& PoolManager::ParticlePool(ParticleId id) {
    auto found = _particlePools.find(id);
    // Looking up with find rather than the map's index operator matters: indexing would silently
    // add an empty pool with no template to copy.
    if (found == _particlePools.end()) {
        throw engine::KeyNotFoundException("The given key '" + ParticleIdName(id) +
                                           "' was not present in the dictionary.");
    }
    return found->second;
}

PoolableParticleBehaviour& PoolManager::TakeParticleOfType(ParticleId id) {
    return TakeFromPool(ParticlePool(id));
}

void PoolManager::ReleaseParticleOfType(ParticleId id, engine::Ref<PoolableParticleBehaviour> particle) {
    Release(ParticlePool(id), particle);
}

const PoolManager::PoolContainer<PoolableParticleBehaviour>*
PoolManager::ParticlePoolOf(ParticleId id) const {
    auto found = _particlePools.find(id);
    return found == _particlePools.end() ? nullptr : &found->second;
}

} // namespace clawline::game
