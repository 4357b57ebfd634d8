#pragma once
// Singletons among scene components that are not game systems: Instance finds the one component of its type
// in the running world's scenes, and reads as none while there are two.
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <vector>

namespace clawline::game {

template <typename T>
class SingletonComponent : public engine::Component {
public:
    // The cached instance while it lives; otherwise the only component of type T, or null.
    static T* Instance() {
        engine::World& world = engine::World::Current();
        engine::Ref<T>& cached = world.Context<InstanceOfWorld>().instance;
        if (T* alive = cached.Get()) {
            return alive;
        }
        std::vector<T*> found;
        world.FindComponents<T>(found, true);
        if (found.size() != 1) {
            return nullptr;
        }
        cached = found.front();
        return found.front();
    }

private:
    struct InstanceOfWorld {
        engine::Ref<T> instance;
    };
};

// A singleton whose object survives scene loads; a second copy destroys its own object.
template <typename T>
class SingletonDDOL : public SingletonComponent<T> {
protected:
    virtual void OnAwake() {}

    void Awake() override {
        if (SingletonComponent<T>::Instance() != static_cast<T*>(this)) {
            // A duplicate goes at the end of the frame and must not set itself up meanwhile.
            engine::GameObject::Destroy(this->gameObject());
            return;
        }
        engine::GameObject::DontDestroyOnLoad(this->gameObject());
        OnAwake();
    }
};

} // namespace clawline::game
