#include "game/services/EnvironmentSystemManager.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/FloorPattern.hpp"

namespace clawline::game {

const EnvironmentSpecification& EnvironmentSystemManager::CurrentEnvironment() {
    const EnvironmentSystemConfiguration& config =
        GameConfiguration::Instance()->EnvironmentSystemConfiguration();
    return config.GetSpecificationOfEnvironment(
        LevelManager::Instance()->LevelBehaviour()->LevelSpecification.EnvironmentId);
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
        LayFloorPattern(renderer->transform(), renderer->GetMesh().size.y * 0.5f, environment.FloorMaterial);
    }
    if (!environment.Props.empty()) {
        engine::Instantiate(engine::Resources::Load<engine::Template>(environment.Props));
    }
}

} // namespace clawline::game
