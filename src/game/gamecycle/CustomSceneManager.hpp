#pragma once
// Moves the game between its two scenes. A change loads the new scene beside the old one, makes it active,
// unloads the old one and only then starts the new scene's systems; a restart reloads the active scene in
// place.
#include "engine/core/Event.hpp"
#include "engine/scene/SceneManager.hpp"

#include <functional>
#include <string>

namespace clawline::game {

class CustomSceneManager {
public:
    static constexpr const char* MainMenuSceneName = "MainMenu";
    static constexpr const char* GameSceneName = "Gameplay";

    // Raised when a change to the other scene begins, and when it has finished.
    static engine::Event<>& SceneChangeRequested();
    static engine::Event<>& SceneChanged();
    static engine::Event<>& RestartSceneCompleted();

    static std::string CurrentSceneName();
    // The progress of the change under way, or -1 (and an error line) when there is none.
    static float SceneLoadProgress();
    static bool IsChangingScene();

    // Opens the screen between scenes, which runs `sceneLoadCommand` once it covers the screen and
    // `doOnOverlayClosed` (may be empty) once it has gone. A request while that screen is up or a change is
    // under way (a second press on the way home or on PLAY) is dropped: its change is coming already, and
    // queued it would load the scene again behind a screen that then waits for ever.
    static void RequestChange(std::function<void()> sceneLoadCommand,
                              std::function<void()> doOnOverlayClosed);

    static void LoadGameScene();
    static void LoadMainMenuScene();
    static void RestartScene();

private:
    static void ChangeTo(const std::string& sceneName, const std::string& busyMessage);
    static void OnLoaded(const std::string& sceneName);
    static void OnUnloaded(const std::string& sceneName);
};

} // namespace clawline::game
