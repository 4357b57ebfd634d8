// The level camera's framing on the screens players hold: every conveyor layout whole on screen, a toy's tap
// collider at least a finger's touch wide wherever it rides on a phone held upright, and on every shape the
// floor filling the screen to its corners.
#include "game/services/PlayAreaFraming.hpp"
#include "engine/EngineFixture.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/spline/SplinePath.hpp"
#include "game/content/LevelCamera.hpp"
#include "game/content/ToysContent.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "scenarios/GameRunFixture.hpp"

#include <algorithm>
#include <iostream>

namespace clawline::game {
namespace {

using PlayAreaFramingTest = engine::EngineFixture;

constexpr float BeltHalfWidth = 0.9f;
constexpr float FingerShare = 0.04f; // of the screen's short side

// Points along every layout's belt, its centre line and both edges, at the toys' height.
std::vector<std::pair<glm::vec3, glm::vec3>> BeltSamples() {
    const auto config =
        ZumaSystemConfiguration::Load(engine::AssetNode::ReadFile("ZumaSystemConfiguration.json"));
    std::vector<std::pair<glm::vec3, glm::vec3>> samples; // centre, sideways
    for (const ConveyorData& layout : config.ConveyorTypes()) {
        auto& path = engine::GameObject::Create(*layout.Id.Value()).AddComponent<engine::SplinePath>();
        std::vector<engine::SplinePoint> points;
        for (const ZumaPathPointData& point : layout.PathPoints) {
            points.push_back({point.Position, point.Normal, point.Tangent1, point.Tangent2});
        }
        path.SetPoints(points);
        for (int k = 0; k <= 200; ++k) {
            const double t = k / 200.0;
            const glm::vec3 at =
                glm::vec3(path.PositionAt(t)) + glm::vec3(0.f, ToyBehaviour::RideHeight, 0.f);
            const glm::vec3 ahead = glm::vec3(path.PositionAt(std::min(1.0, t + 0.001))) -
                                    glm::vec3(path.PositionAt(std::max(0.0, t - 0.001)));
            samples.emplace_back(at, glm::normalize(glm::cross(ahead, glm::vec3(0.f, 1.f, 0.f))));
        }
    }
    return samples;
}

TEST_F(PlayAreaFramingTest, EveryLayoutShowsWholeAndToysStayAFingerWideOnUprightPhones) {
    content::RegisterToysContent(engine.Resources());
    const float colliderRadius = engine::Instantiate(engine::Resources::Load<engine::Template>("Toy"))
                                     .GetComponent<engine::SphereCollider>()
                                     ->Radius();
    EXPECT_LE(colliderRadius, ToyBehaviour::Diameter / 2.f) << "neighbours' colliders would overlap";

    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    eye.AddComponent<engine::CameraRigBrain>();
    engine::GameObject& level = engine::GameObject::Create("LevelCamera");
    level.GetTransform().SetPosition(content::LevelCameraPosition);
    level.GetTransform().LookAt(content::LevelCameraLooksAt);
    level.AddComponent<engine::VirtualCamera>();
    level.AddComponent<PlayAreaFraming>(content::PlayAreaWidthDegrees, content::PlayAreaHeightDegrees);
    const auto samples = BeltSamples();

    for (const glm::ivec2 screen : {glm::ivec2(720, 1280), glm::ivec2(1080, 1920), glm::ivec2(1440, 3120),
                                    glm::ivec2(1536, 2048), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine.GetInput().SetScreenSize(screen);
        Tick(2);
        const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
        float narrowest = std::numeric_limits<float>::max(), widest = 0.f;
        int offScreen = 0;
        for (const auto& [centre, sideways] : samples) {
            for (const float side : {-BeltHalfWidth, BeltHalfWidth}) {
                const glm::vec3 point = camera.WorldToScreenPoint(centre + side * sideways);
                offScreen += point.x < 0.f || point.x > screen.x || point.y < 0.f || point.y > screen.y;
            }
            const glm::vec3 a =
                camera.WorldToScreenPoint(centre - colliderRadius * eye.GetTransform().Right());
            const glm::vec3 b =
                camera.WorldToScreenPoint(centre + colliderRadius * eye.GetTransform().Right());
            narrowest = std::min(narrowest, glm::distance(glm::vec2(a), glm::vec2(b)));
            widest = std::max(widest, glm::distance(glm::vec2(a), glm::vec2(b)));
        }
        EXPECT_EQ(offScreen, 0) << "belt edges off the screen";
        if (screen.x < screen.y) {
            EXPECT_GE(narrowest, FingerShare * shortSide) << "a toy's collider, at its farthest";
        }
        std::cout << screen.x << 'x' << screen.y << ": a toy's collider " << narrowest << " to " << widest
                  << " px wide (" << 100.f * narrowest / shortSide << " to " << 100.f * widest / shortSide
                  << " % of the short side)\n";
    }
}

class PlayAreaFramingRun : public GameRunFixture {};

TEST_F(PlayAreaFramingRun, TheFloorFillsEveryScreenAndThePlayAreaStaysInView) {
    Boot();
    const engine::GameObject* floor = EnvironmentSystemManager::Instance()->Floor();
    ASSERT_NE(floor, nullptr);
    const auto& slab = *floor->GetComponent<engine::MeshRenderer>();
    const glm::vec3 middle = slab.transform().Position();
    const glm::vec3 half = slab.GetMesh().size * 0.5f;
    for (const glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1440, 3120), glm::ivec2(1536, 2048),
                                  glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        engine.GetInput().SetScreenSize(size);
        TickSeconds(1.0); // past the rig's blend
        const engine::Camera& camera = *engine::Camera::Main();
        for (const glm::vec2 corner :
             {glm::vec2(0.f), glm::vec2(1.f, 0.f), glm::vec2(0.f, 1.f), glm::vec2(1.f)}) {
            const engine::Ray ray = camera.ViewportPointToRay(corner);
            ASSERT_LT(ray.direction.y, 0.f) << "sky in a corner";
            const float top = middle.y + half.y;
            const glm::vec3 ground = ray.origin + ray.direction * ((top - ray.origin.y) / ray.direction.y);
            EXPECT_LT(std::abs(ground.x - middle.x), half.x) << "past the floor's side";
            EXPECT_LT(std::abs(ground.z - middle.z), half.z) << "past the floor's end";
        }
        // The box dispenser behind the belt (the belt itself is held on screen by the test above).
        const glm::vec3 dispenser = camera.WorldToScreenPoint(glm::vec3(0.f, 1.f, 13.5f));
        EXPECT_GT(dispenser.x, 0.f);
        EXPECT_LT(dispenser.x, static_cast<float>(size.x));
        EXPECT_GT(dispenser.y, 0.f);
        EXPECT_LT(dispenser.y, static_cast<float>(size.y));
    }
}

} // namespace
} // namespace clawline::game
