/*
 * Runs a progress timer beside the start-up wait: both begin in Initialize, and the subclass ends
 * them through OnInitializationCompleted.
 */
#include "game/gamecycle/TarqGameLoadingController.hpp"

#include "engine/tween/Tween.hpp"

namespace clawline::game {

TarqGameLoadingController::~TarqGameLoadingController() {
    // The timer calls back into this controller.
    _sdkInitializationWaitCountdownTween.Kill(false);
}

void TarqGameLoadingController::Initialize() {
    ToggleInitializationTimer(true);
    // The timer has to be running first, because a subclass may complete inside this call and that
    // completion stops it. Started afterwards, it would go on raising progress after loading had
    // finished.
    DoOnInitialization();
}

void TarqGameLoadingController::ToggleInitializationTimer(bool isEnabled) {
    _sdkInitializationWaitCountdownTween.Kill(false);
    if (!isEnabled) {
        return;
    }
    _sdkInitializationWaitCountdownTween =
        engine::Tween::Value(0.f, 1.f, SdkInitializationWaitTime,
                             [this](float value) { InitializationPercentageUpdated.Raise(value); });
}

void TarqGameLoadingController::Shutdown() {
    ToggleInitializationTimer(false);
}

void TarqGameLoadingController::OnInitializationCompleted() {
    _isInitialized = true;
    ToggleInitializationTimer(false);
    GameLoadingCompleted.Raise();
}

} // namespace clawline::game
