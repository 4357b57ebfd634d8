#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/ClawContent.hpp"
#include "game/content/Content.hpp"
#include "game/content/LevelCamera.hpp"
#include "game/gamecycle/TarqGameController.hpp"

namespace clawline::game::content {
namespace {

// Both scenes carry the main camera and the level-cycle controller; the controller of the first scene
// survives every load and the copy a later scene brings destroys itself.
void BuildSceneBasics() {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition(LevelCamera.Position());
    camera.GetTransform().LookAt(LevelCamera.looksAt);
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.SetFieldOfView(LevelCamera.heightDegrees);
    // The level lies within a few dozen units of the point the camera looks at, far from it: a depth range
    // hugging it keeps parts a hair apart (an eye on a face, an arrow on the belt) from flickering.
    lens.SetNearClipPlane(LevelCamera.distance * 0.5f);
    lens.SetFarClipPlane(LevelCamera.distance * 2.f);
    lens.SetClearColor({0.72f, 0.86f, 1.f, 1.f});
    camera.AddComponent<engine::CameraRigBrain>();
    AddTouchInput(lens);

    engine::GameObject::Create("TarqGameController").AddComponent<TarqGameController>();
}

} // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene("MainMenu", [](engine::Scene&) { BuildSceneBasics(); });
    scenes.RegisterScene("Gameplay", [](engine::Scene&) { BuildSceneBasics(); });
}

} // namespace clawline::game::content
