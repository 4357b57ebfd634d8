/*
 * Connects the loading controller to the overlay in two steps. Before opening, the overlay takes
 * its parameters, empties the bar and subscribes to progress; after opening, it subscribes to
 * completion and sets the controller going. Completion then runs the callback from the parameters
 * and closes the overlay.
 */
#include "game/screens/GameLoadingOverlay.hpp"

#include "game/gamecycle/TarqGameLoadingController.hpp"

namespace clawline::game {

void GameLoadingOverlay::ResetFrame() {
    LoadingTextDots::ResetDots(_loadingTextDots);
}

void GameLoadingOverlay::DoBeforeOpening() {
    TarqOverlayBase::DoBeforeOpening();
    // Parameters of another type give null here, and the overlay then opens with its dots but
    // follows no controller.
    _gameLoadingOverlayParams = std::dynamic_pointer_cast<GameLoadingOverlayParams>(Parameters());
    if (ProgressIndicator* bar = _progressIndicator.Get()) {
        bar->ResetProgress();
    }
    if (TarqGameLoadingController* controller =
            _gameLoadingOverlayParams ? _gameLoadingOverlayParams->PackageInitializationController.get()
                                      : nullptr) {
        _onInitializationProgressUpdated = controller->InitializationPercentageUpdated.Subscribe(
            [this](float progressValue) { OnInitializationProgressUpdated(progressValue); });
    }
    LoadingTextDots::StartLoadingTextAnimation(_loadingTextDotsSequence, _loadingTextDots, gameObject());
}

void GameLoadingOverlay::DoAfterOpening() {
    TarqOverlayBase::DoAfterOpening();
    TarqGameLoadingController* controller =
        _gameLoadingOverlayParams ? _gameLoadingOverlayParams->PackageInitializationController.get()
                                  : nullptr;
    if (!controller) {
        return;
    }
    // The subscription comes before the controller is started, so a completion raised during the
    // start is still heard.
    _onGameLoadingCompleted =
        controller->GameLoadingCompleted.Subscribe([this] { DoOnGameLoadingCompleted(); });
    controller->ToggleInitializationTimer(true);
    controller->DoOnInitialization();
}

void GameLoadingOverlay::DoBeforeClosing() {
    TarqOverlayBase::DoBeforeClosing();
    // Progress that arrives while the overlay is closing no longer moves the bar.
    _onInitializationProgressUpdated.Reset();
}

void GameLoadingOverlay::OnInitializationProgressUpdated(float progressValue) {
    if (ProgressIndicator* bar = _progressIndicator.Get()) {
        bar->UpdateProgress(progressValue, false);
    }
}

void GameLoadingOverlay::DoOnGameLoadingCompleted() {
    // Dropping the subscription first makes the hand-over run once per opening, even if completion
    // is raised again.
    _onGameLoadingCompleted.Reset();
    // The hand-over runs first: the overlay it asks for waits in the queue until this one has closed.
    if (_gameLoadingOverlayParams && _gameLoadingOverlayParams->DoOnGameLoadingCompleted) {
        _gameLoadingOverlayParams->DoOnGameLoadingCompleted();
    }
    Close();
}

void GameLoadingOverlay::OnDestroy() {
    // The dots' sequence is ended here and not in DoBeforeClosing, which leaves it running as the
    // overlay closes.
    _loadingTextDotsSequence.Kill(false);
}

} // namespace clawline::game
