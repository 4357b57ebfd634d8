/*
 * Ties the controller's LevelStarted event to the feature handler for as long as this system runs:
 * start-up subscribes, shutdown unsubscribes, and each event in between looks up the current
 * level's FeatureToShow.
 */
#include "game/features/FeaturesManager.hpp"

#include "engine/core/Errors.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"

namespace clawline::game {

void FeaturesManager::OnInitialize() {
    _gameSpecificFeaturesHandler = std::make_unique<GameSpecificFeaturesHandler>();
    TarqGameController* controller = TarqGameController::Instance();
    if (!controller) {
        throw engine::InvalidOperationException("There is no game controller in the loaded scenes");
    }
    _onLevelStarted = controller->LevelStarted.Subscribe(
        [this](TarqLevelBehaviourBase& level) { DoOnLevelStarted(level); });
}

void FeaturesManager::OnShutdown() {
    // The controller survives scene loads, so without this it would go on calling a system that
    // has shut down.
    _onLevelStarted.Reset();
}

void FeaturesManager::DoOnLevelStarted(TarqLevelBehaviourBase& /*level*/) {
    const FeatureId featureId = LevelManager::Instance()->LevelBehaviour()->LevelSpecification.FeatureToShow;
    _gameSpecificFeaturesHandler->LevelStartedWithFeatureId(featureId);
}

} // namespace clawline::game
