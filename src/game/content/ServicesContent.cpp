/*
 * Registers three feedback systems, none of which needs authored settings, and two configuration
 * assets parsed from JSON files.
 */
#include "game/content/ServicesContent.hpp"

#include "game/content/SystemTemplate.hpp"

#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/services/HapticController.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/PoolManager.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/SoundManager.hpp"

namespace clawline::game::content {

void RegisterServicesContent(engine::ResourceStore& resources) {
    // Each name must still be free in the store: RegisterSystem throws when a template with that
    // name exists, so this function cannot run twice on the same store.
    RegisterSystem<SoundManager>(resources, "SoundManager");
    RegisterSystem<HapticController>(resources, "HapticController");
    RegisterSystem<PoolManager>(resources, "PoolManager");
    // The store receives a factory that reads the file into an asset node, from which the
    // configuration is then loaded.
    resources.Register<SoundConfiguration>("SoundConfiguration", [] {
        return std::make_unique<SoundConfiguration>(
            SoundConfiguration::Load(engine::AssetNode::ReadFile("SoundConfiguration.json")));
    });
    resources.Register<ParticleConfiguration>("ParticleConfiguration", [] {
        return std::make_unique<ParticleConfiguration>(
            ParticleConfiguration::Load(engine::AssetNode::ReadFile("ParticleConfiguration.json")));
    });
}

} // namespace clawline::game::content
