#pragma once
// The game system that owns the pools of short particle effects, so that frequent effects (one per toy
// landing in a box) stop creating objects once a pool has grown to the peak number playing at once. A pool
// starts with two idle copies per authored effect and grows without limit; idle copies are inactive children
// of the pool manager's object (or of the pool's own parent).
#include "engine/core/Errors.hpp"
#include "engine/core/Ref.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/PoolableParticleBehaviour.hpp"

#include <deque>
#include <map>

namespace clawline::game {

class PoolManager final : public GameSystemBase<PoolManager> {
public:
    static constexpr int ParticlePoolSize = 2;

    template <typename T>
    struct PoolContainer {
        std::deque<engine::Ref<T>> Pool; // the idle objects, first in first out
        engine::Template Template;
        engine::Ref<engine::GameObject> Parent; // empty: the pool manager's own object

        bool OverrideParent() const noexcept { return static_cast<bool>(Parent); }
    };

    // Builds one pool per authored effect, in the order of the configuration.
    void CreateParticlePools();
    // Builds the pool of one effect (replacing an earlier pool of the same id).
    void CreateParticlePool(const ParticleSpecification& particleSpecification);
    // Takes an effect of the id from its pool, active; throws KeyNotFoundException when the id has no pool.
    PoolableParticleBehaviour& TakeParticleOfType(ParticleId id);
    // Puts an effect back into the pool of the id (a destroyed effect is ignored).
    void ReleaseParticleOfType(ParticleId id, engine::Ref<PoolableParticleBehaviour> particle);
    // The pool of an id, or null when there is none.
    const PoolContainer<PoolableParticleBehaviour>* ParticlePoolOf(ParticleId id) const;

    // Makes a pool of `size` idle copies of the template under the parent (null: the pool manager's object).
    template <typename T>
    void CreatePool(PoolContainer<T>& poolContainer, const engine::Template& source, int size,
                    engine::GameObject* overrideParent);
    // Takes an idle object, or makes a new one when none is idle; activates it and tells it.
    template <typename T>
    T& TakeFromPool(PoolContainer<T>& poolContainer);
    // Deactivates the object, tells it and makes it idle again; a destroyed object is ignored.
    template <typename T>
    void Release(PoolContainer<T>& poolContainer, engine::Ref<T> item);

protected:
    void OnInitialize() override { CreateParticlePools(); }
    void OnShutdown() override {}

private:
    template <typename T>
    T& MakeCopy(PoolContainer<T>& poolContainer);
    PoolContainer<PoolableParticleBehaviour>& ParticlePool(ParticleId id);

    std::map<ParticleId, PoolContainer<PoolableParticleBehaviour>> _particlePools;
};

template <typename T>
T& PoolManager::MakeCopy(PoolContainer<T>& poolContainer) {
    engine::Transform* parent =
        poolContainer.OverrideParent() ? &poolContainer.Parent->GetTransform() : &transform();
    engine::GameObject& copy = engine::Instantiate(poolContainer.Template, parent);
    T* item = copy.GetComponent<T>();
    if (!item) {
        throw engine::InvalidOperationException("The template \"" + poolContainer.Template.path +
                                                "\" carries no poolable component");
    }
    return *item;
}

template <typename T>
void PoolManager::CreatePool(PoolContainer<T>& poolContainer, const engine::Template& source, int size,
                             engine::GameObject* overrideParent) {
    poolContainer = PoolContainer<T>{{}, source, overrideParent};
    for (int i = 0; i < size; ++i) {
        T& item = MakeCopy(poolContainer);
        item.gameObject().SetActive(false);
        poolContainer.Pool.emplace_back(item);
    }
}

template <typename T>
T& PoolManager::TakeFromPool(PoolContainer<T>& poolContainer) {
    T* item = nullptr;
    // Idle copies go with their parent; a dead one is skipped rather than handed out.
    while (!item && !poolContainer.Pool.empty()) {
        item = poolContainer.Pool.front().Get();
        poolContainer.Pool.pop_front();
    }
    if (!item) {
        item = &MakeCopy(poolContainer);
    }
    item->gameObject().SetActive(true);
    item->OnLeavingPool();
    return *item;
}

template <typename T>
void PoolManager::Release(PoolContainer<T>& poolContainer, engine::Ref<T> item) {
    T* alive = item.Get();
    if (!alive) {
        return;
    }
    alive->gameObject().SetActive(false);
    alive->OnReturningToPool();
    poolContainer.Pool.push_back(item);
}

} // namespace clawline::game
