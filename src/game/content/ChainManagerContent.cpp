#include "game/content/ChainManagerContent.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game::content {

void RegisterChainManagerContent(engine::ResourceStore& resources) {
    RegisterSystem(resources, "ZumaSystemManager", [](engine::GameObject& object) {
        auto& manager = object.AddComponent<ZumaSystemManager>();
        // The conveyor belongs to the gameplay scene itself, like an object placed in the editor.
        engine::GameObject& conveyor =
            engine::Instantiate(engine::Resources::Load<engine::Template>(ConveyorTemplatePath));
        manager.SetZumaPath(*conveyor.GetComponent<ZumaPathBehaviour>());
        // The level is made first in the gameplay scene; the chain plays its record.
        if (const LevelManager* levels = LevelManager::Instance(); levels && levels->LevelBehaviour()) {
            manager.SetLevel(levels->LevelBehaviour()->LevelSpecification);
        }
    });
}

} // namespace clawline::game::content
