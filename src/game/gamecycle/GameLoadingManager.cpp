/*
 * Start-up makes the loading controller and, unless the gameplay scene is already active, opens
 * the loading overlay with a callback. When that callback runs, the open panel is closed and the
 * game controller is asked to load the selected level. The loading controller is shared with the
 * overlay, and shutdown switches its timer off.
 */
#include "game/gamecycle/GameLoadingManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/host/Engine.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/gamecycle/TarqPellamGameLoadingController.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::game {
namespace {

TarqUIManager& Ui() {
    TarqUIManager* ui = TarqUIManager::Instance();
    if (!ui) {
        throw engine::InvalidOperationException("GameLoadingManager needs TarqUIManager to start before it");
    }
    return *ui;
}

} // namespace

TarqGameLoadingController* GameLoadingManager::GameLoadingController() {
    const GameLoadingManager* manager = Instance();
    return manager ? manager->_gameLoadingController.get() : nullptr;
}

void GameLoadingManager::OnInitialize() {
    // Made before the scene check, so that GameLoadingController() returns one even in a run that
    // skips the overlay.
    _gameLoadingController =
        std::make_shared<TarqPellamGameLoadingController>(engine::Engine::Current().GetPublisherSdk());
    if (CustomSceneManager::CurrentSceneName() == CustomSceneManager::GameSceneName) {
        // A run started straight in the gameplay scene plays its level at once: there is nothing to load,
        // and the scene flow cannot load the gameplay scene beside itself.
        return;
    }
    Ui().OpenOverlayWithParameters(std::make_shared<GameLoadingOverlayParams>(
        _gameLoadingController, [manager = engine::Ref<GameLoadingManager>(this)] {
            if (GameLoadingManager* alive = manager.Get()) {
                alive->DoAfterGameLoadingCompleted();
            }
        }));
}

void GameLoadingManager::DoAfterGameLoadingCompleted() {
    if (TarqPanelBase* panel = Ui().CurrentPanel()) {
        panel->Close();
    }
    TarqGameController* controller = TarqGameController::Instance();
    if (!controller) {
        throw engine::InvalidOperationException("There is no game controller in the loaded scenes");
    }
    controller->LoadSelectedLevel();
}

void GameLoadingManager::OnShutdown() {
    // The pointer is empty when shutdown comes without a completed start.
    if (_gameLoadingController) {
        _gameLoadingController->ToggleInitializationTimer(false);
    }
}

} // namespace clawline::game
