#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/content/Content.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/features/FeaturesConfiguration.hpp"
#include "game/gamecycle/GameLoadingManager.hpp"
#include "game/gamecycle/LevelConfiguration.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/input/GameSpecificInputManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/CameraManager.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/TimeManager.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/tutorial/TutorialConfiguration.hpp"
#include "game/tutorial/TutorialManager.hpp"

namespace clawline::game::content {

void RegisterSystemTemplates(engine::ResourceStore& resources) {
    RegisterSystem(resources, "GameConfiguration", [&resources](engine::GameObject& object) {
        GameConfiguration::Assets assets;
        assets.levelConfiguration = &resources.Load<LevelConfiguration>("LevelConfiguration");
        assets.itemConfiguration = &resources.Load<ItemConfiguration>("ItemConfiguration");
        assets.soundConfiguration = &resources.Load<SoundConfiguration>("SoundConfiguration");
        assets.particleConfiguration = &resources.Load<ParticleConfiguration>("ParticleConfiguration");
        assets.environmentSystemConfiguration =
            &resources.Load<EnvironmentSystemConfiguration>("EnvironmentSystemConfiguration");
        assets.zumaSystemConfiguration = &resources.Load<ZumaSystemConfiguration>("ZumaSystemConfiguration");
        assets.boxingSystemConfiguration =
            &resources.Load<BoxingSystemConfiguration>("BoxingSystemConfiguration");
        assets.featuresConfiguration = &resources.Load<FeaturesConfiguration>("FeaturesConfiguration");
        assets.tutorialConfiguration = &resources.Load<TutorialConfiguration>("TutorialConfiguration");
        object.AddComponent<GameConfiguration>(assets);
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
