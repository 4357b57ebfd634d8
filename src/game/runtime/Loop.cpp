/*
 * Gives static access to the one LoopHelper of the current world, which holds the registered hooks
 * and calls them each phase. Initialize creates it and must run before any registration, removal
 * or ClearLoop, since these go through RequireHelper, which throws when there is none.
 */
#include "game/runtime/Loop.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace clawline::game {

namespace {
struct LoopOfWorld {
    engine::Ref<LoopHelper> helper;
};
} // namespace

// Needs a current world, so Helper checks World::Exists() before calling it.
engine::Ref<LoopHelper>& Loop::HelperOfWorld() {
    return engine::World::Current().Context<LoopOfWorld>().helper;
}

LoopHelper* Loop::Helper() {
    return engine::World::Exists() ? HelperOfWorld().Get() : nullptr;
}

void Loop::Initialize() {
    // Bound by reference, so the assignment at the end writes into the world's own slot.
    engine::Ref<LoopHelper>& helper = HelperOfWorld();
    // A repeated call changes nothing while the helper lives; if its object is gone the ref is
    // empty and a new one is made, with no callbacks.
    if (helper) {
        return;
    }
    engine::GameObject& object = engine::GameObject::Create("LoopHelper");
    engine::GameObject::DontDestroyOnLoad(object);
    helper = object.AddComponent<LoopHelper>();
}

LoopHelper& Loop::RequireHelper() {
    if (LoopHelper* helper = Helper()) {
        return *helper;
    }
    throw engine::InvalidOperationException("The frame loop has not been initialised");
}

void Loop::RegisterUpdate(std::function<void()> action, std::string systemName) {
    RequireHelper().RegisterUpdateCallback(std::move(action), std::move(systemName));
}
void Loop::RegisterFixedUpdate(std::function<void()> action, std::string systemName) {
    RequireHelper().RegisterFixedUpdateCallback(std::move(action), std::move(systemName));
}
void Loop::RegisterLateUpdate(std::function<void()> action, std::string systemName) {
    RequireHelper().RegisterLateUpdateCallback(std::move(action), std::move(systemName));
}
void Loop::UnRegisterUpdate(std::string systemName) {
    RequireHelper().UnRegisterUpdate(std::move(systemName));
}
void Loop::UnRegisterFixedUpdate(std::string systemName) {
    RequireHelper().UnRegisterFixedUpdate(std::move(systemName));
}
void Loop::UnRegisterLateUpdate(std::string systemName) {
    RequireHelper().UnRegisterLateUpdate(std::move(systemName));
}
void Loop::ClearLoop() {
    RequireHelper().Clear();
}

} // namespace clawline::game
