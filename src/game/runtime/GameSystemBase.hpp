#pragma once
// Base of every game system: a long-lived component, one per concern, booted by the system host and reached
// through its static Instance, which the running world keeps (two engines in one process each have their
// own). The host calls the lifecycle hooks; the frame hooks arrive through the frame
// loop.
//
// `GameSystem` is the common base the host works with; `GameSystemBase<T>` adds the typed Instance. (C++
// cannot give a class and a class template the same name.)
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

#include <string>
#include <typeinfo>

namespace clawline::game {

class GameSystemManager;

class GameSystem : public engine::Component {
public:
    // The simple name of the concrete class ("SoundManager"): the key of its frame-loop entries.
    virtual const std::string& Name() const = 0;
    virtual void Shutdown() = 0;
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}

protected:
    friend class GameSystemManager;
    virtual void Initialize() = 0;
    virtual void OnAllSystemInitialized() {}
};

// The simple (unqualified) class name of a type.
std::string SimpleTypeName(const std::type_info& type);

template <typename T>
class GameSystemBase : public GameSystem {
public:
    // The instance of the running world that initialised last; it stays set after shutdown and reads as null
    // once its object is gone (and with no world).
    static T* Instance() { return engine::World::Exists() ? Slot().Get() : nullptr; }

    const std::string& Name() const override {
        static const std::string name = SimpleTypeName(typeid(T));
        return name;
    }
    void Shutdown() override { OnShutdown(); }

protected:
    void Initialize() override {
        Slot() = static_cast<T*>(this);
        OnInitialize();
    }
    virtual void OnInitialize() = 0;
    virtual void OnShutdown() = 0;

private:
    struct InstanceOfWorld {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Slot() { return engine::World::Current().Context<InstanceOfWorld>().instance; }
};

} // namespace clawline::game
