/*
 * Registers the templates of the game's core systems; one is built from loaded configuration
 * assets, and the rest are added with no arguments.
 */
#include "game/content/Content.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/gamecycle/GameLoadingManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/input/GameSpecificInputManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/CameraManager.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/services/TimeManager.hpp"
#include "game/tutorial/TutorialManager.hpp"

namespace clawline::game::content {

void RegisterSystemTemplates(engine::ResourceStore& resources) {
    // The assets are loaded when this builder runs, so they may be registered after this call but
    // must be there before the system is built. The store is captured by reference and has to
    // outlive the template.
    RegisterSystem(resources, "GameConfiguration", [&resources](engine::GameObject& object) {
        object.AddComponent<GameConfiguration>(LoadConfigurationAssets(resources));
    });
    RegisterSystem<LevelManager>(resources, "LevelManager");
    RegisterSystem<GameSpecificInputManager>(resources, "GameSpecificInputManager");
    RegisterSystem<EnvironmentSystemManager>(resources, "EnvironmentSystemManager");
    RegisterSystem<CameraManager>(resources, "CameraManager");
    RegisterSystem<TimeManager>(resources, "TimeManager");
    RegisterSystem<TutorialManager>(resources, "TutorialManager");
    RegisterSystem<GameLoadingManager>(resources, "GameLoadingManager");
}

} // namespace clawline::game::content
