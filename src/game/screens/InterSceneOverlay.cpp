/*
 * Holds a cover over a scene switch until two independent conditions are met: the scene has
 * changed and the minimum time has passed. Each condition sets its own flag and then checks the
 * other's, so whichever comes second closes the overlay, in either order.
 */
#include "game/screens/InterSceneOverlay.hpp"

#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::game {

void InterSceneOverlay::ResetFrame() {
    LoadingTextDots::ResetDots(_loadingTextDots);
}

void InterSceneOverlay::DoBeforeOpening() {
    TarqOverlayBase::DoBeforeOpening();
    // Parameters that are missing or of another type give null here, which later skips both the
    // load command and the follow-up.
    _interSceneOverlayParameters = std::dynamic_pointer_cast<InterSceneOverlayParameters>(Parameters());
    // Both flags are cleared for each opening; one left over from the previous switch would close
    // the overlay too early.
    _waitingForLoadingCompleted = false;
    _sceneLoadingCompleted = false;
    LoadingTextDots::StartLoadingTextAnimation(_loadingTextDotsSequence, _loadingTextDots, gameObject());
}

void InterSceneOverlay::DoAfterOpening() {
    TarqOverlayBase::DoAfterOpening();
    if (const TarqUIManager* ui = TarqUIManager::Instance()) {
        if (TarqPanelBase* panel = ui->CurrentPanel()) {
            panel->Close();
        }
    }
    LoadNextScene();
    StartLoadingTimer();
}

void InterSceneOverlay::DoAfterClosing() {
    TarqOverlayBase::DoAfterClosing();
    StopRoutine(_loadingTimerRoutine);
    _loadingTextDotsSequence.Kill(false);
    // After the base step the overlay slot is free, so an overlay the follow-up asks for opens at once.
    if (_interSceneOverlayParameters && _interSceneOverlayParameters->DoOnOverlayClosed) {
        _interSceneOverlayParameters->DoOnOverlayClosed();
    }
}

void InterSceneOverlay::LoadNextScene() {
    // Subscribed before the command runs, so that a switch finishing inside that call is still
    // heard.
    _onSceneChanged = CustomSceneManager::SceneChanged().Subscribe([this] { OnSceneChanged(); });
    if (_interSceneOverlayParameters && _interSceneOverlayParameters->SceneLoadCommand) {
        _interSceneOverlayParameters->SceneLoadCommand();
    }
}

void InterSceneOverlay::OnSceneChanged() {
    _onSceneChanged.Reset();
    _sceneLoadingCompleted = true;
    if (_waitingForLoadingCompleted) {
        Close();
    }
}

void InterSceneOverlay::StartLoadingTimer() {
    StopRoutine(_loadingTimerRoutine);
    _loadingTimerRoutine = StartRoutine(LoadingTimer());
}

// With the one-second minimum, a switch done after 0.4 s closes the overlay here at 1 s; one done
// after 2.5 s closes it from OnSceneChanged.
engine::Routine InterSceneOverlay::LoadingTimer() {
    co_await engine::WaitSeconds(MinimumLoadingTime);
    _waitingForLoadingCompleted = true;
    if (_sceneLoadingCompleted) {
        Close();
    }
}

void InterSceneOverlay::OnDestroy() {
    StopRoutine(_loadingTimerRoutine);
    _loadingTextDotsSequence.Kill(false);
}

} // namespace clawline::game
