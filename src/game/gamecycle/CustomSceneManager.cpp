#include "game/gamecycle/CustomSceneManager.hpp"

#include "engine/host/Engine.hpp"
#include "game/runtime/GameSystemManager.hpp"
#include "game/sdk/TarqLogger.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::game {
namespace {

struct SceneFlowState {
    bool changing = false; // from the start of a change until the old scene has gone
    // The engine keeps a finished operation only until the end of its frame; once the id names nothing the
    // load is over and its progress is 1.
    engine::SceneOperationId loadSceneOperation;
    std::string leaving;
};

// What the scene flow tells the world's objects.
struct SceneFlowEvents {
    engine::Event<> changeRequested;
    engine::Event<> changed;
    engine::Event<> restartCompleted;
};

// The state belongs to the world; a new engine starts with no change under way.
SceneFlowState& State() {
    return engine::World::Current().Context<SceneFlowState>();
}

engine::SceneManager& Scenes() {
    return engine::Engine::Current().Scenes();
}

} // namespace

engine::Event<>& CustomSceneManager::SceneChangeRequested() {
    return engine::World::Current().Context<SceneFlowEvents>().changeRequested;
}
engine::Event<>& CustomSceneManager::SceneChanged() {
    return engine::World::Current().Context<SceneFlowEvents>().changed;
}
engine::Event<>& CustomSceneManager::RestartSceneCompleted() {
    return engine::World::Current().Context<SceneFlowEvents>().restartCompleted;
}

std::string CustomSceneManager::CurrentSceneName() {
    engine::Scene* active = Scenes().ActiveScene();
    return active ? active->Name() : std::string();
}

float CustomSceneManager::SceneLoadProgress() {
    const SceneFlowState& state = State();
    if (!state.changing) {
        TarqLogger::LogError("There is no scene load operation..");
        return -1.f;
    }
    // The flag stays set while the old scene unloads, when the load's id may already name nothing.
    // The result is then 1, so a reading of 1 does not mean that the change is over.
    const engine::AsyncOperation* load = Scenes().FindOperation(state.loadSceneOperation);
    return load ? load->Progress() : 1.f;
}

bool CustomSceneManager::IsChangingScene() {
    return State().changing;
}

void CustomSceneManager::RequestChange(std::function<void()> sceneLoadCommand,
                                       std::function<void()> doOnOverlayClosed) {
    TarqUIManager& ui = *TarqUIManager::Instance();
    const auto parameters = std::make_shared<InterSceneOverlayParameters>(std::move(sceneLoadCommand),
                                                                          std::move(doOnOverlayClosed));
    // Two tests are needed because the overlay opens before its command reaches ChangeTo. In that
    // stretch the flag is still false and only the overlay's key gives the pending change away;
    // the flag covers the time from ChangeTo to the end of the unload.
    if (const TarqOverlayBase* overlay = ui.CurrentOverlay();
        IsChangingScene() || (overlay && overlay->ContextKey() == parameters->FrameKey())) {
        return;
    }
    ui.OpenOverlayWithParameters(parameters);
}

void CustomSceneManager::LoadGameScene() {
    ChangeTo(GameSceneName, "Already loading game scene...");
}

void CustomSceneManager::LoadMainMenuScene() {
    ChangeTo(MainMenuSceneName, "Already loading main menu scene...");
}

void CustomSceneManager::ChangeTo(const std::string& sceneName, const std::string& busyMessage) {
    SceneFlowState& state = State();
    if (state.changing) {
        TarqLogger::LogError(busyMessage);
        return;
    }
    // Raised while the old scene's systems are still running; they shut down on the next line.
    SceneChangeRequested().Raise();
    GameSystemManager::ShutdownCurrentSceneSystems();
    // The name has to be taken now, since OnLoaded makes the new scene active before it unloads
    // the old one. On the way from MainMenu to Gameplay this holds "MainMenu", which OnLoaded
    // later passes to the unload.
    state.leaving = CurrentSceneName();
    state.changing = true;
    engine::AsyncOperation& load = Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    state.loadSceneOperation = load.Id();
    load.OnCompleted([sceneName](engine::AsyncOperation&) { OnLoaded(sceneName); });
}

void CustomSceneManager::OnLoaded(const std::string& sceneName) {
    const SceneFlowState& state = State();
    Scenes().SetActiveScene(*Scenes().GetSceneByName(sceneName));
    // The sound manager gives each scene its ambience as it becomes active.
    if (sceneName != GameSceneName) {
        TarqUIManager::Instance()->OpenPanelWithName("MainMenuPanel");
    }
    Scenes().UnloadSceneAsync(state.leaving).OnCompleted([sceneName](engine::AsyncOperation&) {
        OnUnloaded(sceneName);
    });
}

void CustomSceneManager::OnUnloaded(const std::string& sceneName) {
    // The gameplay systems start once the change is over; the menu systems start while it is still under
    // way, so a change they ask for at start-up is refused.
    if (sceneName == GameSceneName) {
        State().changing = false;
        GameSystemManager::StartCurrentSceneSystems();
    } else {
        GameSystemManager::StartCurrentSceneSystems();
        State().changing = false;
    }
    SceneChanged().Raise();
}

// Single mode replaces what is loaded, so no unload step follows. The busy flag is not set here,
// so a restart by itself does not make IsChangingScene true, and SceneChangeRequested and
// SceneChanged are not raised for it.
void CustomSceneManager::RestartScene() {
    const std::string sceneName = CurrentSceneName();
    GameSystemManager::ShutdownCurrentSceneSystems();
    Scenes()
        .LoadSceneAsync(sceneName, engine::LoadSceneMode::Single)
        .OnCompleted([](engine::AsyncOperation&) {
            GameSystemManager::StartCurrentSceneSystems();
            TarqUIManager::Instance()->CloseCurrentPanel();
            RestartSceneCompleted().Raise();
        });
}

} // namespace clawline::game
