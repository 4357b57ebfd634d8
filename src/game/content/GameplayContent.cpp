/*
 * Builds the level's root object and its floor, and registers both builders with the resource
 * store under template paths. Registering builds nothing by itself: the store is handed the
 * functions, each of which takes a parent transform and returns the root of what it made. The
 * environment props are registered in the same call.
 */
#include "engine/render/CameraRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/Content.hpp"
#include "game/content/EnvironmentProps.hpp"
#include "game/content/LevelCamera.hpp"
#include "game/gamecycle/GameSpecificLevelBehaviour.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/services/PlayAreaFraming.hpp"

namespace clawline::game::content {
namespace {

engine::GameObject& BuildLevel(engine::Transform* parent) {
    engine::GameObject& level = engine::GameObject::Create("Level_Base", parent);
    auto& behaviour = level.AddComponent<GameSpecificLevelBehaviour>();
    engine::Material sky("DaySky", {0.98f, 0.91f, 0.80f, 1.f}); // warm horizon
    sky.SetEmissionColor({0.49f, 0.76f, 0.98f, 1.f});           // clear blue overhead
    behaviour.SetSkybox(sky);

    engine::GameObject& camera = engine::GameObject::Create("LevelCamera", &level.GetTransform());
    // With a pitch of 78 degrees and a distance of 100 from (0, 0, 5), this comes to about (0,
    // 97.8, -15.8). The position is set before LookAt, which aims from where the object stands.
    camera.GetTransform().SetPosition(LevelCamera.Position());
    camera.GetTransform().LookAt(LevelCamera.looksAt);
    camera.AddComponent<engine::VirtualCamera>().SetFieldOfView(LevelCamera.heightDegrees);
    // Gets the same height angle as the lens above, so change both through LevelCamera.
    camera.AddComponent<PlayAreaFraming>(LevelCamera.widthDegrees, LevelCamera.heightDegrees);
    return level;
}

engine::GameObject& BuildFloor(engine::Transform* parent) {
    engine::GameObject& floor = engine::GameObject::Create("Floor", parent);
    floor.GetTransform().SetPosition({0.f, -0.6f, 2.f});
    // Wide enough to fill a landscape window to its corners; the environment lays its pattern on it.
    engine::Mesh slab{engine::MeshShape::RoundedBox, {120.f, 1.f, 120.f}, 0.002f, 8};
    auto& renderer = floor.AddComponent<engine::MeshRenderer>(slab, engine::Material("Floor"));
    renderer.SetCastsShadow(false);
    return floor;
}

} // namespace

void RegisterGameplayTemplates(engine::ResourceStore& resources) {
    resources.RegisterTemplate(TarqGameController::LevelTemplatePath, BuildLevel);
    resources.RegisterTemplate("Environment/Floor", BuildFloor);
    RegisterEnvironmentProps(resources);
}

} // namespace clawline::game::content
