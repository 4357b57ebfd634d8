#pragma once
// A headless gameplay scene for the claw: the feedback services, the main camera where the level puts it,
// the touch input and the gameplay input, and the claw from its template standing at the origin. Toys ride
// straight belts; the chain's side of a grab or a release is played by a recorder the claw is handed.
#include "GameRun.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/RecordingHapticsDevice.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/spline/SplinePath.hpp"
#include "game/SystemsConfig.hpp"
#include "game/content/ClawContent.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/ServicesContent.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/content/ToysContent.hpp"
#include "game/input/GameSpecificInputManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/CameraManager.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/ServicesRun.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/toychain/ClawBehaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clawline::game::testing {

// What the claw asked of the chain.
struct ChainRecorder {
    struct Release {
        engine::Ref<ToyBehaviour> target;
        ToyList toys;
        bool inFront;
    };
    std::vector<engine::Ref<ToyBehaviour>> grabbed;
    std::vector<Release> releases;
    // The run a grab takes out; empty: the grabbed toy alone.
    ToyList run;
    bool actionInPlace = false;

    ClawChainActions Actions() {
        ClawChainActions actions;
        actions.Grab = [this](ToyBehaviour& toy) {
            grabbed.emplace_back(toy);
            return run.empty() ? ToyList{engine::Ref<ToyBehaviour>(toy)} : run;
        };
        actions.Release = [this](ToyBehaviour& target, const ToyList& toys, bool inFront) {
            releases.push_back({engine::Ref<ToyBehaviour>(target), toys, inFront});
        };
        actions.ActionInPlace = [this] { return actionInPlace; };
        return actions;
    }
};

class ClawRun : public ::testing::Test, public GameRun {
protected:
    static constexpr glm::vec3 CameraPosition{0.f, 26.f, -15.f};
    static constexpr glm::vec3 CameraLooksAt{0.f, 0.f, 1.5f};
    static constexpr float ToyHeight = 0.9f;

    ClawRun() : GameRun(RunSetup()) {
        engine.Scenes().RegisterScene("Gameplay", [](engine::Scene&) {
            engine::GameObject& eye = engine::GameObject::Create("Main Camera");
            eye.SetTag("MainCamera");
            eye.GetTransform().SetPosition(CameraPosition);
            eye.GetTransform().LookAt(CameraLooksAt);
            engine::Camera& camera = eye.AddComponent<engine::Camera>();
            camera.SetFieldOfView(50.f);
            content::AddTouchInput(camera);
        });
        Boot("Gameplay");
        Tick();

        engine::GameObject& object = engine::Instantiate(engine::Resources::Load<engine::Template>("Claw"));
        claw = object.GetComponent<ClawBehaviour>();
        claw->SetChainActions(chain.Actions());
        claw->Initialize();
        GameSpecificInputManager::Instance()->ToggleInput(true);
        Tick();
        Audio().ClearCalls();
        Haptics().ClearCalls();
    }

    // Ticks until the condition holds; returns the game time that took (at most `maxSeconds`).
    double SecondsUntil(const std::function<bool()>& condition, double maxSeconds = 5.0) {
        const double start = Now();
        TickUntil(condition, maxSeconds);
        return Now() - start;
    }

    // A straight belt through `from` and `to` on the floor; toys on it ride toward `to`.
    engine::SplinePath& Belt(glm::vec3 from, glm::vec3 to) {
        engine::GameObject& object = engine::GameObject::Create("Belt");
        engine::SplinePath& path = object.AddComponent<engine::SplinePath>();
        engine::SplinePoint start;
        start.position = from;
        start.mode = engine::TangentMode::Linear;
        engine::SplinePoint end = start;
        end.position = to;
        path.SetPoints({start, end});
        return path;
    }
    // A duck on the belt at a fraction of its length.
    ToyBehaviour& ToyOn(engine::SplinePath& belt, double fraction, bool hidden = false) {
        engine::GameObject& object = engine::Instantiate(engine::Resources::Load<engine::Template>("Toy"));
        ToyBehaviour& toy = *object.GetComponent<ToyBehaviour>();
        toy.Initialize(ToyId::Duck, content::ToyBodyTemplatePath(ToyId::Duck), belt, fraction,
                       ChainSpeedMode::Normal, hidden);
        toy.PathFollower()->Place();
        return toy;
    }
    // A wall the claw cannot pass, one unit thick, across the line at `at`.
    engine::GameObject& Blocker(glm::vec3 at) {
        engine::GameObject& wall = engine::GameObject::Create("Blocker");
        wall.SetLayer(engine::Layers::ClawBlocker);
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>().SetSize({4.f, 2.f, 1.f});
        return wall;
    }

    // Presses and lifts a finger on the screen point where the world point shows.
    void TouchAt(glm::vec3 world) {
        const glm::vec3 screen = CameraManager::Instance()->MainCam()->WorldToScreenPoint(world);
        engine.GetInput().Report(1, glm::vec2(screen), true);
        Tick();
        engine.GetInput().Report(1, glm::vec2(screen), false);
        Tick();
    }

    engine::Transform& Head() { return *claw->gameObject().GetTransform().Find("ClawBody/ClawHead"); }
    engine::Transform& Body() { return *claw->gameObject().GetTransform().Find("ClawBody"); }
    engine::RecordingAudioDevice& Audio() {
        return dynamic_cast<engine::RecordingAudioDevice&>(engine.Audio());
    }
    engine::RecordingHapticsDevice& Haptics() {
        return dynamic_cast<engine::RecordingHapticsDevice&>(engine.Haptics());
    }
    // How many times a clip was played.
    int Played(const SoundConfiguration::Clip& clip) {
        int count = 0;
        for (const engine::AudioCall& call : Audio().Calls()) {
            count += call.kind == engine::AudioCall::Kind::PlayOneShot && call.clip == clip->name ? 1 : 0;
        }
        return count;
    }
    const SoundConfiguration& Clips() { return GameConfiguration::Instance()->SoundConfiguration(); }

    ChainRecorder chain;
    ClawBehaviour* claw = nullptr;

private:
    // The feedback services, the toys, the claw, the camera and the input on a belt of the test's own.
    static GameRunSetup RunSetup() {
        GameRunSetup setup;
        setup.eventSystem = true;
        setup.content = [](engine::Engine& engine) {
            engine::ResourceStore& resources = engine.Resources();
            content::RegisterServicesContent(resources);
            content::RegisterToysContent(resources);
            content::RegisterClawContent(resources);
            content::RegisterSystem<CameraManager>(resources, "CameraManager");
            content::RegisterSystem<GameSpecificInputManager>(resources, "GameSpecificInputManager");
            RegisterFeedbackConfiguration(resources);
        };
        setup.systems = R"({
                    "_alwaysOnSystems": ["Systems/GameConfiguration", "Systems/SoundManager",
                                         "Systems/HapticController", "Systems/PoolManager"],
                    "_mainSceneSystems": [],
                    "_gameSceneSystems": ["Systems/CameraManager", "Systems/GameSpecificInputManager"],
                    "_editorSystems": []})";
        setup.emptyScenes = {"MainMenu"};
        return setup;
    }
};

} // namespace clawline::game::testing
