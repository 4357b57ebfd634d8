/*
 * Keeps play going from one level to the next by listening to two events. When a level ends it
 * logs the result and, if the scene has no result panels, restarts the gameplay scene; when a
 * restart completes it starts the level. The second step waits for its event because the restarted
 * scene has to be in place first.
 */
#include "app/LevelReplay.hpp"

#include "engine/core/Log.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/CustomSceneManager.hpp"
#include "game/ui/TarqUIManager.hpp"

namespace clawline::app {
namespace {

// Looks through all the manager's panels, open or not, and skips null entries.
bool HasResultPanels(const game::TarqUIManager& ui) {
    for (const auto& panel : ui.Panels()) {
        if (panel && (panel->ContextKey() == "VictoryPanel" || panel->ContextKey() == "LosePanel")) {
            return true;
        }
    }
    return false;
}

} // namespace

LevelReplay::LevelReplay() {
    if (game::TarqGameController* controller = game::TarqGameController::Instance()) {
        _levelEnded = controller->LevelEnded.Subscribe([](game::TarqLevelBehaviourBase*, bool won) {
            const auto* player = game::PlayerDataController::Instance();
            engine::Log::Info(std::string("Level ") + (won ? "won" : "lost") + "; levels passed: " +
                              std::to_string(player ? player->GetPassedLevelCount() : 0));
            const game::TarqUIManager* ui = game::TarqUIManager::Instance();
            // Nothing restarts where a victory or lose panel exists, nor outside the gameplay
            // scene.
            if (ui && !HasResultPanels(*ui) && game::CustomSceneManager::CurrentSceneName() == "Gameplay") {
                game::CustomSceneManager::RestartScene();
            }
        });
    }
    // Reacts to any completed restart, not just those asked for above.
    _restarted = game::CustomSceneManager::RestartSceneCompleted().Subscribe([] {
        if (game::LevelManager* levels = game::LevelManager::Instance()) {
            levels->StartLevel();
        }
    });
}

} // namespace clawline::app
