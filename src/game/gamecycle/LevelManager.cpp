/*
 * At scene start, has the controller create the level object, keeps a Ref to it under its concrete
 * type and has it initialized; play begins later, through a separate StartLevel call.
 */
#include "game/gamecycle/LevelManager.hpp"

#include "engine/core/Errors.hpp"
#include "game/gamecycle/TarqGameController.hpp"

namespace clawline::game {
namespace {
TarqGameController& Controller() {
    TarqGameController* controller = TarqGameController::Instance();
    if (!controller) {
        throw engine::InvalidOperationException("There is no game controller in the loaded scenes");
    }
    return *controller;
}
} // namespace

void LevelManager::OnInitialize() {
    _levelBehaviour = dynamic_cast<GameSpecificLevelBehaviour*>(&Controller().LoadNextLevel());
    // This works on the controller's current level, which LoadNextLevel assigns, so it has to come
    // second.
    Controller().InitializeLevel();
}

void LevelManager::StartLevel() {
    Controller().StartCurrentLevel();
}

void LevelManager::OnShutdown() {
    if (GameSpecificLevelBehaviour* level = _levelBehaviour.Get()) {
        level->OnShutdown();
    }
}

} // namespace clawline::game
