#pragma once
// The static front of the frame loop: creates the running world's one dispatcher and forwards registrations
// to it.
#include "engine/core/Ref.hpp"
#include "game/runtime/LoopHelper.hpp"

namespace clawline::game {

class Loop {
public:
    // Creates the dispatcher (a persistent object named "LoopHelper") unless it exists.
    static void Initialize();
    static void RegisterUpdate(std::function<void()> action, std::string systemName);
    static void RegisterFixedUpdate(std::function<void()> action, std::string systemName);
    static void RegisterLateUpdate(std::function<void()> action, std::string systemName);
    static void UnRegisterUpdate(std::string systemName);
    static void UnRegisterFixedUpdate(std::string systemName);
    static void UnRegisterLateUpdate(std::string systemName);
    static void ClearLoop();
    // The dispatcher, or null before Initialize.
    static LoopHelper* Helper();

private:
    static engine::Ref<LoopHelper>& HelperOfWorld();
    static LoopHelper& RequireHelper();
};

} // namespace clawline::game
