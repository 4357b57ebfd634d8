/*
 * Connects the game's content to an engine in three steps. RegisterContent comes first, because
 * CheckContent looks the configuration up in the resource store it fills, and Boot loads a scene
 * by name from the scenes it registers.
 */
#include "game/content/GameBootstrap.hpp"

#include "game/content/BoxingContent.hpp"
#include "game/content/ChainManagerContent.hpp"
#include "game/content/ClawContent.hpp"
#include "game/content/Content.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/FeaturesContent.hpp"
#include "game/content/LocalizationContent.hpp"
#include "game/content/PlayerContent.hpp"
#include "game/content/ServicesContent.hpp"
#include "game/content/ToysContent.hpp"
#include "game/content/TutorialContent.hpp"
#include "game/runtime/GameSystemManager.hpp"
#include "game/utils/LayerConstants.hpp"

namespace clawline::game {

void GameBootstrap::RegisterContent(engine::Engine& engine) {
    engine::ResourceStore& resources = engine.Resources();
    content::RegisterAssets(resources);
    content::RegisterSystemTemplates(resources);
    content::RegisterPlayerContent(resources);
    content::RegisterServicesContent(resources);
    content::RegisterLocalizationContent(resources);
    content::RegisterUiTemplates(resources);
    content::RegisterGameplayTemplates(resources);
    content::RegisterConveyorContent(resources);
    content::RegisterToysContent(resources);
    content::RegisterBoxingContent(resources);
    content::RegisterClawContent(resources);
    content::RegisterChainManagerContent(resources);
    content::RegisterTutorialContent(resources);
    content::RegisterFeaturesContent(resources);
    // Scenes go into the engine's scene collection, whereas the calls above fill the resource
    // store.
    content::RegisterScenes(engine.Scenes());
}

void GameBootstrap::CheckContent(engine::Engine& engine) {
    content::CheckConfiguration(engine.Resources());
}

// The name has to be one that RegisterScenes has registered. The layer constants are set up before
// the scene loads, and the systems are initialised after the load call, so keep this order.
void GameBootstrap::Boot(engine::Engine& engine, const std::string& firstScene) {
    LayerConstants::Initialize();
    engine.Scenes().LoadScene(firstScene);
    GameSystemManager::OnInitialize();
}

} // namespace clawline::game
