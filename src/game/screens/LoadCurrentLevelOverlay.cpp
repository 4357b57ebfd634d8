/*
 * Restarts the gameplay scene behind a transition, as a chain of events: opening plays the
 * transition in, its end restarts the scene, the finished restart plays the transition out, and
 * its end starts the level and closes the overlay. Each step begins only when the previous one
 * reports completion.
 */
#include "game/screens/LoadCurrentLevelOverlay.hpp"

#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"

namespace clawline::game {

void LoadCurrentLevelOverlay::Initialize() {
    TarqOverlayBase::Initialize();
    TransitionManager* transition = _transitionManager.Get();
    if (!transition) {
        return;
    }
    // Both ends are subscribed before the transition is initialized, so nothing it reports from
    // then on is missed.
    _onTransitionInCompleted =
        transition->SubscribeTransitionInCompleted([this] { OnTransitionInCompleted(); });
    _onTransitionOutCompleted =
        transition->SubscribeTransitionOutCompleted([this] { OnTransitionOutCompleted(); });
    transition->Initialize();
}

void LoadCurrentLevelOverlay::DoAfterOpening() {
    TarqOverlayBase::DoAfterOpening();
    if (TransitionManager* transition = _transitionManager.Get()) {
        transition->PlayTransitionIn(TransitionTime);
    }
}

void LoadCurrentLevelOverlay::OnTransitionInCompleted() {
    LoadNextLevel();
}

void LoadCurrentLevelOverlay::LoadNextLevel() {
    // Subscribed ahead of the restart, so a restart completing within the call still continues the
    // chain.
    _onRestartSceneCompleted =
        CustomSceneManager::RestartSceneCompleted().Subscribe([this] { OnRestartSceneCompleted(); });
    CustomSceneManager::RestartScene();
}

void LoadCurrentLevelOverlay::OnRestartSceneCompleted() {
    // Dropped after one use; a restart requested elsewhere must not play this transition out.
    _onRestartSceneCompleted.Reset();
    if (TransitionManager* transition = _transitionManager.Get()) {
        transition->PlayTransitionOut(TransitionTime);
    }
}

void LoadCurrentLevelOverlay::OnTransitionOutCompleted() {
    // The restart made a new level manager; it has the in-game panel opened and the level started.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->StartLevel();
    }
    Close();
}

} // namespace clawline::game
