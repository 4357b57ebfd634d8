/*
 * Registers the chain manager's system template, whose builder also instantiates the conveyor and
 * gives the manager its path. The conveyor's template is looked up when the builder runs, so it
 * must be registered by then, and it must carry a ZumaPathBehaviour, which is dereferenced
 * directly.
 */
#include "game/content/ChainManagerContent.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/SystemTemplate.hpp"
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
    });
}

} // namespace clawline::game::content
