#pragma once
// Drives the level cycle: creates the level object from its template, starts it, hears its end and announces
// every step. It survives scene loads, so the end of a level is announced even across a scene change.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/gamecycle/TarqLevelBehaviourBase.hpp"
#include "game/runtime/SingletonComponent.hpp"

namespace clawline::game {

class TarqGameController final : public SingletonDDOL<TarqGameController> {
public:
    static constexpr const char* LevelTemplatePath = "Levels/Level_Base";
    static constexpr float EndGameSuccessWaitTime = 1.f;
    static constexpr float EndGameLoseWaitTime = 1.f;

    engine::Event<TarqLevelBehaviourBase&> CurrentLevelAssigned;
    engine::Event<> Initialized;
    engine::Event<TarqLevelBehaviourBase&> LevelInitialized;
    engine::Event<TarqLevelBehaviourBase&> LevelStarted;
    // Raised one second after the level completed, with its outcome; the level is null when it has already
    // gone with its scene.
    engine::Event<TarqLevelBehaviourBase*, bool> LevelEnded;
    engine::Event<> LevelDisposed;

    TarqLevelBehaviourBase* CurrentLevel() const noexcept { return _currentLevel.Get(); }
    bool IsInitialized() const noexcept { return _isInitialized; }
    // The won-level counter in the preference store (1 before the first win).
    int CurrentLevelValue() const;
    // Counts one more won level; the counter stops at the largest int instead of wrapping. The level calls
    // it while it saves the win, so that the counter and the record are committed together.
    void CountWonLevel();

    // Plays the selected level: the inter-scene overlay loads the gameplay scene, then the level starts.
    void LoadSelectedLevel();
    // Creates the level object and returns it.
    TarqLevelBehaviourBase& LoadNextLevel();
    TarqLevelBehaviourBase& GetLevelToLoad();
    void LoadLevel(TarqLevelBehaviourBase& tarqLevelToStart);
    void InitializeLevel();
    // Opens the in-game panel, starts the level and announces it.
    void StartCurrentLevel();
    void EndGame(bool success);
    void DisposeLevel();
    void Initialize();

private:
    void OnLevelInitialized();
    void OnLevelCompleted(bool isSuccess);
    engine::Routine EndGameRoutine(bool isSuccess);

    engine::Ref<TarqLevelBehaviourBase> _currentLevel;
    engine::Subscription _onLevelInitialized;
    engine::Subscription _onLevelCompleted;
    bool _isInitialized = false;
};

} // namespace clawline::game
