/*
 * Builds the floor and props for the environment that the current level has named. The name is
 * kept in the world's context, not in this manager, so the static methods work without an
 * instance. A level must call SetLevelEnvironment before this system initialises, since
 * SetupEnvironment looks the environment up.
 */
#include "game/services/EnvironmentSystemManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/World.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/FloorPattern.hpp"

namespace clawline::game {

const EnvironmentSpecification& EnvironmentSystemManager::CurrentEnvironment() {
    const LevelEnvironment& named = engine::World::Current().Context<LevelEnvironment>();
    // The Ref is empty before any level has registered and again once that level is destroyed, so
    // a stale environment is never returned.
    if (!named.level) {
        throw engine::InvalidOperationException("No level has named its environment");
    }
    const EnvironmentSystemConfiguration& config =
        GameConfiguration::Instance()->EnvironmentSystemConfiguration();
    return config.GetSpecificationOfEnvironment(named.environment);
}

void EnvironmentSystemManager::SetLevelEnvironment(engine::Component& level, EnvironmentId environment) {
    level.gameObject().GetWorld().Context<LevelEnvironment>() = {level, environment};
}

void EnvironmentSystemManager::SetupEnvironment() {
    const EnvironmentSystemConfiguration& config =
        GameConfiguration::Instance()->EnvironmentSystemConfiguration();
    engine::GameObject& floor =
        engine::Instantiate(engine::Resources::Load<engine::Template>(config.Floor()));
    _floor = floor;
    const EnvironmentSpecification& environment = CurrentEnvironment();
    if (auto* renderer = floor.GetComponentInChildren<engine::MeshRenderer>(true)) {
        renderer->SetMaterial(environment.FloorMaterial);
        // Half the mesh's height is the distance from a centred mesh's origin to its top: a height
        // of 0.2 gives 0.1. The pattern is laid relative to the renderer's transform, which may be
        // a child of the floor.
        LayFloorPattern(renderer->transform(), renderer->GetMesh().size.y * 0.5f, environment.FloorMaterial);
    }
    if (!environment.Props.empty()) {
        engine::Instantiate(engine::Resources::Load<engine::Template>(environment.Props));
    }
}

} // namespace clawline::game
