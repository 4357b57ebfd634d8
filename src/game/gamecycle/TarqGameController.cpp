/*
 * Runs one level from creation to announced end. LoadLevel stores the level and listens to it, so
 * it has to come before InitializeLevel or StartCurrentLevel, which skip the level when none is
 * held. A level's completion leads through OnLevelCompleted and EndGame into a routine that waits
 * before raising LevelEnded. The level belongs to its scene, so it is looked up afresh through the
 * reference at each step.
 */
#include "game/gamecycle/TarqGameController.hpp"

#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/services/HapticController.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <limits>

namespace clawline::game {

int TarqGameController::CurrentLevelValue() const {
    return TarqPlayerDataManager::GetIntPlayerPref(TarqPlayerDataManager::CurrentLevelKey, 1);
}

// The addition happens only below the largest int, because signed overflow is undefined; a first
// win takes the counter from 1 to 2.
void TarqGameController::CountWonLevel() {
    const int value = CurrentLevelValue();
    TarqPlayerDataManager::SetIntPlayerPref(TarqPlayerDataManager::CurrentLevelKey,
                                            value < std::numeric_limits<int>::max() ? value + 1 : value);
}

void TarqGameController::LoadSelectedLevel() {
    CustomSceneManager::RequestChange([] { CustomSceneManager::LoadGameScene(); },
                                      [controller = engine::Ref<TarqGameController>(this)] {
                                          // The scene change finishes later, so the callback holds
                                          // a reference instead of `this` and does nothing if the
                                          // controller has gone.
                                          if (TarqGameController* alive = controller.Get()) {
                                              alive->StartCurrentLevel();
                                          }
                                      });
}

TarqLevelBehaviourBase& TarqGameController::LoadNextLevel() {
    TarqLevelBehaviourBase& level = GetLevelToLoad();
    LoadLevel(level);
    return level;
}

TarqLevelBehaviourBase& TarqGameController::GetLevelToLoad() {
    const engine::Template& levelTemplate = engine::Resources::Load<engine::Template>(LevelTemplatePath);
    engine::GameObject& object = engine::Instantiate(levelTemplate);
    auto* level = object.GetComponent<TarqLevelBehaviourBase>();
    if (!level) {
        throw engine::InvalidOperationException(std::string("The template \"") + LevelTemplatePath +
                                                "\" carries no level");
    }
    return *level;
}

// The level is stored before the event is raised, so listeners that ask CurrentLevel already get
// it. The controller subscribes only after that, so the level must not be initialised from a
// CurrentLevelAssigned listener: OnLevelInitialized would miss it.
void TarqGameController::LoadLevel(TarqLevelBehaviourBase& tarqLevelToStart) {
    _currentLevel = tarqLevelToStart;
    CurrentLevelAssigned.Raise(tarqLevelToStart);
    _onLevelInitialized = tarqLevelToStart.Initialized.Subscribe([this] { OnLevelInitialized(); });
    _onLevelCompleted =
        tarqLevelToStart.Completed.Subscribe([this](bool isSuccess) { OnLevelCompleted(isSuccess); });
}

void TarqGameController::InitializeLevel() {
    if (TarqLevelBehaviourBase* level = _currentLevel.Get()) {
        level->Initialize();
    }
}

void TarqGameController::StartCurrentLevel() {
    TarqUIManager::Instance()->TryToOpenPanel("InGamePanel", nullptr);
    if (TarqLevelBehaviourBase* level = _currentLevel.Get()) {
        level->StartLevel();
        // Raised after StartLevel returns, so listeners meet a level that has run its start.
        LevelStarted.Raise(*level);
    }
}

void TarqGameController::EndGame(bool success) {
    StartRoutine(EndGameRoutine(success));
}

void TarqGameController::DisposeLevel() {
    if (TarqLevelBehaviourBase* level = _currentLevel.Get()) {
        // The level gets its last call while its object still exists; LevelDisposed goes out even
        // when there was no level.
        level->DoBeforeDispose();
        engine::GameObject::Destroy(level->gameObject());
    }
    LevelDisposed.Raise();
}

void TarqGameController::Initialize() {
    _isInitialized = true;
    Initialized.Raise();
}

void TarqGameController::OnLevelInitialized() {
    _onLevelInitialized.Reset();
    if (TarqLevelBehaviourBase* level = _currentLevel.Get()) {
        LevelInitialized.Raise(*level);
    }
}

// Completed is raised again for later completion requests, so the subscription is dropped first:
// one level gives one haptic and one end countdown.
void TarqGameController::OnLevelCompleted(bool isSuccess) {
    // A win has been counted already, with the rest of its save.
    _onLevelCompleted.Reset();
    if (HapticController* haptics = HapticController::Instance()) {
        isSuccess ? haptics->PlaySuccessHaptic() : haptics->PlayFailHaptic();
    }
    EndGame(isSuccess);
}

// The outcome is taken by value, so the suspended routine keeps its own copy through the wait.
engine::Routine TarqGameController::EndGameRoutine(bool isSuccess) {
    co_await engine::WaitSeconds(isSuccess ? EndGameSuccessWaitTime : EndGameLoseWaitTime);
    // The level of the old scene may be gone by now; the announcement still goes out.
    LevelEnded.Raise(_currentLevel.Get(), isSuccess);
}

} // namespace clawline::game
