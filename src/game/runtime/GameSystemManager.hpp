#pragma once
// The system host: boots the always-on systems once per run and the systems of the active scene after each
// scene load, calls their lifecycle hooks in a fixed order and registers their frame hooks with the frame
// loop.
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"

#include <functional>
#include <string>
#include <vector>

namespace clawline::game {

class GameBootstrap;

class GameSystemManager {
public:
    // Starts the systems of the active scene ("MainMenu" or "Gameplay"; any other name is an argument error).
    static void StartCurrentSceneSystems();
    // Shuts down the running scene systems; their loop entries go at the end of each phase's next dispatch.
    static void ShutdownCurrentSceneSystems();

    // The running systems, in start order (for the harness and tests).
    static std::vector<GameSystem*> AlwaysOnSystems();
    static std::vector<GameSystem*> SceneSystems();

private:
    friend class GameBootstrap;
    using SystemList = std::vector<engine::Ref<GameSystem>>;

    // The boot entry, called once the first scene has loaded.
    static void OnInitialize();
    static void LoadSelfConfig();
    static void InitializeSystems(const std::vector<engine::Template>& systems, SystemList& referenceHolder);
    static void RegisterSystemLoops(const SystemList& systems);
    static void UnRegisterSystemLoops(const SystemList& systems);
    static void ShutdownSystems(SystemList& systems);
    static void StartSystems(const std::vector<engine::Template>& systems, SystemList& referenceHolder);
    static bool TryGetMethod(GameSystem& objectToCheck, const std::string& methodName,
                             std::function<void()>& method);

    struct State {
        const GameSystemConfiguration* config = nullptr;
        SystemList alwaysOnSystems;
        SystemList sceneSystems;
        engine::Ref<engine::GameObject> selfObject;
        bool initialized = false;
    };
    // The host's state, kept by the world (a new engine starts from nothing).
    static State& CurrentState();
};

} // namespace clawline::game
