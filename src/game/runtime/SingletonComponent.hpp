#pragma once
// Singletons among scene components that are not game systems: Instance finds the one component of its type
// in the loaded scenes, and reads as none while there are two.
#include "engine/core/Ref.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <vector>

namespace clawline::game {

template <typename T>
class SingletonComponent : public engine::Component {
public:
    // The cached instance while it lives; otherwise the only component of type T, or null.
    static T* Instance() {
        if (T* cached = _instance.Get()) {
            return cached;
        }
        std::vector<T*> found;
        engine::Engine::Current().GetWorld().FindComponents<T>(found, true);
        if (found.size() != 1) {
            return nullptr;
        }
        _instance = found.front();
        return found.front();
    }

private:
    static inline engine::Ref<T> _instance;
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
