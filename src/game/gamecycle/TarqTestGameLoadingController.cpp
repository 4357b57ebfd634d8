/*
 * Completes synchronously, so GameLoadingCompleted is raised before the base class's Initialize
 * returns, and a listener has to be subscribed before that call.
 */
#include "game/gamecycle/TarqTestGameLoadingController.hpp"

#include "game/sdk/TarqLogger.hpp"

namespace clawline::game {

void TarqTestGameLoadingController::DoOnInitialization() {
    TarqLogger::Log("Game loading controller initializing.");
    DoOnInitializationCompleted();
}

void TarqTestGameLoadingController::DoOnInitializationCompleted() {
    TarqLogger::Log("Game loading controller initialized.");
    OnInitializationCompleted();
}

} // namespace clawline::game
