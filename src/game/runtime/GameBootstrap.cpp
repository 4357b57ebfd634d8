/*
 * Registers the game's content with an engine, and boots a named first scene together with the
 * systems that belong to it.
 */
#include "game/runtime/GameBootstrap.hpp"

#include "game/content/Content.hpp"
#include "game/runtime/GameSystemManager.hpp"
#include "game/utils/LayerConstants.hpp"

namespace clawline::game {

void GameBootstrap::RegisterContent(engine::Engine& engine) {
    content::RegisterSystemTemplates(engine.Resources());
    content::RegisterAssets(engine.Resources());
    content::RegisterScenes(engine.Scenes());
}

void GameBootstrap::Boot(engine::Engine& engine, const std::string& firstScene) {
    LayerConstants::Initialize();
    // The scene must be active before the host starts, because the host picks its scene systems by
    // the active scene's name.
    engine.Scenes().LoadScene(firstScene);
    GameSystemManager::OnInitialize();
}

} // namespace clawline::game
