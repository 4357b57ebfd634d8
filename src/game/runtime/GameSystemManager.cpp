/*
 * Boots game systems from templates, first the always-on list and then the list picked by the
 * active scene's name, and connects their frame hooks to Loop. For each list, InitializeSystems
 * creates the objects and runs the lifecycle hooks, RegisterSystemLoops adds the frame hooks, and
 * ShutdownSystems undoes both. The lists, the configuration and the host object sit in one State
 * per world, which OnInitialize must fill before scene systems can start. The lists hold weak
 * refs, and every walk over them goes through Live.
 */
#include "game/runtime/GameSystemManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "game/runtime/Loop.hpp"

namespace clawline::game {
namespace {

constexpr const char* ConfigPath = "GameSystemsConfig";

// Drops systems whose objects are gone and keeps the start order of the rest. The result is a
// separate vector, so a hook that changes the list of refs does not disturb a loop over it. Its
// pointers are plain: use them at once rather than keep them.
std::vector<GameSystem*> Live(const std::vector<engine::Ref<GameSystem>>& systems) {
    std::vector<GameSystem*> live;
    for (const auto& system : systems) {
        if (GameSystem* alive = system.Get()) {
            live.push_back(alive);
        }
    }
    return live;
}

void LogException(const std::exception& error) {
    engine::Log::Error(error.what());
}

} // namespace

GameSystemManager::State& GameSystemManager::CurrentState() {
    return engine::World::Current().Context<State>();
}

void GameSystemManager::OnInitialize() {
    engine::Time::SetTargetFrameRate(60);
    State& state = CurrentState();
    // Setup runs once per world and its order matters: Loop throws on a registration made before
    // Loop::Initialize, and the host object and configuration supply the parent and the templates
    // of the systems created below.
    if (!state.initialized) {
        Loop::Initialize();
        engine::GameObject& self = engine::GameObject::Create("GameSystemManagerGO");
        engine::GameObject::DontDestroyOnLoad(self);
        state.selfObject = self;
        LoadSelfConfig();
        InitializeSystems(state.config->AlwaysOnSystems(), state.alwaysOnSystems);
        RegisterSystemLoops(state.alwaysOnSystems);
        // Set last, so a setup step that throws leaves the flag false.
        state.initialized = true;
    }
    StartCurrentSceneSystems();
}

void GameSystemManager::LoadSelfConfig() {
    CurrentState().config = &engine::Resources::Load<GameSystemConfiguration>(ConfigPath);
}

// Needs the configuration loaded by OnInitialize. InitializeSystems replaces the list of scene
// systems without shutting the old ones down, so ShutdownCurrentSceneSystems has to come first
// when a scene is already running. Having no active scene ends in the same exception as an unknown
// name.
void GameSystemManager::StartCurrentSceneSystems() {
    State& state = CurrentState();
    engine::Scene* active = engine::Engine::Current().Scenes().ActiveScene();
    const std::string name = active ? active->Name() : std::string();
    const std::vector<engine::Template>* selected = nullptr;
    if (name == "MainMenu") {
        selected = &state.config->MainSceneSystems();
    } else if (name == "Gameplay") {
        selected = &state.config->GameSceneSystem();
    } else {
        throw engine::ArgumentException("Unknown scene name: " + name);
    }
    InitializeSystems(*selected, state.sceneSystems);
    RegisterSystemLoops(state.sceneSystems);
}

void GameSystemManager::ShutdownCurrentSceneSystems() {
    ShutdownSystems(CurrentState().sceneSystems);
}

void GameSystemManager::InitializeSystems(const std::vector<engine::Template>& systems,
                                          SystemList& referenceHolder) {
    SystemList created;
    created.reserve(systems.size());
    referenceHolder = std::move(created);
    engine::Transform& host = CurrentState().selfObject->GetTransform();
    for (const engine::Template& systemTemplate : systems) {
        engine::GameObject& copy = engine::Instantiate(systemTemplate, &host);
        GameSystem* system = copy.GetComponent<GameSystem>();
        if (!system) {
            throw engine::InvalidOperationException("The template \"" + systemTemplate.path +
                                                    "\" carries no game system");
        }
        // Stored before its Initialize runs, so a system that fails there stays in the list: it
        // still gets the second pass, its frame hooks and, later, Shutdown.
        referenceHolder.emplace_back(system);
        std::function<void()> initialize;
        TryGetMethod(*system, "Initialize", initialize);
        // One failing system is logged and the next still starts; a template without a game
        // system, by contrast, stops the whole start.
        try {
            initialize();
        } catch (const std::exception& error) {
            engine::Log::Error("Initialization of " + system->Name() + " failed");
            LogException(error);
        }
    }
    // A second pass, because OnAllSystemInitialized may rely on every system in this list having
    // had its Initialize call. With A and B the order is A.Initialize, B.Initialize,
    // A.OnAllSystemInitialized, B.OnAllSystemInitialized.
    for (GameSystem* system : Live(referenceHolder)) {
        std::function<void()> allInitialized;
        TryGetMethod(*system, "OnAllSystemInitialized", allInitialized);
        try {
            allInitialized();
        } catch (const std::exception& error) {
            LogException(error);
        }
    }
}

bool GameSystemManager::TryGetMethod(GameSystem& objectToCheck, const std::string& methodName,
                                     std::function<void()>& method) {
    // Every hook is a virtual of GameSystem, so the most derived override runs. The bound call goes through a
    // weak ref: an entry that outlives its system's object calls nothing.
    const engine::Ref<GameSystem> system = objectToCheck;
    using Hook = void (GameSystem::*)();
    Hook hook = nullptr;
    if (methodName == "Initialize") {
        hook = &GameSystem::Initialize;
    } else if (methodName == "OnAllSystemInitialized") {
        hook = &GameSystem::OnAllSystemInitialized;
    } else if (methodName == "OnUpdate") {
        hook = &GameSystem::OnUpdate;
    } else if (methodName == "OnFixedUpdate") {
        hook = &GameSystem::OnFixedUpdate;
    } else if (methodName == "OnLateUpdate") {
        hook = &GameSystem::OnLateUpdate;
    } else {
        // An unknown name leaves `method` untouched. The callers here ignore the result and pass
        // only names from the chain above; calling an empty std::function would throw.
        return false;
    }
    method = [system, hook] {
        if (GameSystem* alive = system.Get()) {
            (alive->*hook)();
        }
    };
    return true;
}

void GameSystemManager::RegisterSystemLoops(const SystemList& systems) {
    for (GameSystem* system : Live(systems)) {
        // All three hooks are registered even if a system overrides none, since the base versions
        // do nothing. The key is Name(), which UnRegisterSystemLoops must pass again to find the
        // entries.
        std::function<void()> update, fixedUpdate, lateUpdate;
        TryGetMethod(*system, "OnUpdate", update);
        TryGetMethod(*system, "OnFixedUpdate", fixedUpdate);
        TryGetMethod(*system, "OnLateUpdate", lateUpdate);
        Loop::RegisterUpdate(std::move(update), system->Name());
        Loop::RegisterFixedUpdate(std::move(fixedUpdate), system->Name());
        Loop::RegisterLateUpdate(std::move(lateUpdate), system->Name());
    }
}

void GameSystemManager::UnRegisterSystemLoops(const SystemList& systems) {
    for (GameSystem* system : Live(systems)) {
        Loop::UnRegisterUpdate(system->Name());
        Loop::UnRegisterFixedUpdate(system->Name());
        Loop::UnRegisterLateUpdate(system->Name());
    }
}

void GameSystemManager::ShutdownSystems(SystemList& systems) {
    // Comes first because the keys are read from the live systems, which the loop below destroys.
    UnRegisterSystemLoops(systems);
    for (GameSystem* system : Live(systems)) {
        system->Shutdown();
        engine::GameObject::Destroy(system->gameObject());
    }
    systems.clear();
}

void GameSystemManager::StartSystems(const std::vector<engine::Template>& systems,
                                     SystemList& referenceHolder) {
    InitializeSystems(systems, referenceHolder);
    RegisterSystemLoops(referenceHolder);
}

std::vector<GameSystem*> GameSystemManager::AlwaysOnSystems() {
    return Live(CurrentState().alwaysOnSystems);
}
std::vector<GameSystem*> GameSystemManager::SceneSystems() {
    return Live(CurrentState().sceneSystems);
}

} // namespace clawline::game
