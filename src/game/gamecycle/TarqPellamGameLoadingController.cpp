/*
 * Passes the publisher SDK's start-up notification on to the base class, which ends the wait.
 */
#include "game/gamecycle/TarqPellamGameLoadingController.hpp"

namespace clawline::game {

void TarqPellamGameLoadingController::DoOnInitialization() {
    // The subscription is held in a member because its callback captures this controller.
    _sdkInitializationFinished =
        _sdk->SubscribeInitializationFinished([this](bool adConsent, bool analyticsConsent) {
            DoOnInitializationCompleted(adConsent, analyticsConsent);
        });
}

void TarqPellamGameLoadingController::DoOnInitializationCompleted(bool /*adConsent*/,
                                                                  bool /*analyticsConsent*/) {
    OnInitializationCompleted();
}

} // namespace clawline::game
