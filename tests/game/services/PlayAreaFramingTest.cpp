// The level camera's framing on the screens players hold: every conveyor layout whole on screen with the
// machines at its ends, toys large (7.5 % of the short side laid across the screen, 6.4 % riding up it)
// and their tap colliders a finger's touch wide wherever they ride on a phone held upright or on its side
// (and in a wide desktop window), and on every shape the floor filling the screen to its corners.
#include "game/services/PlayAreaFraming.hpp"
#include "engine/EngineFixture.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldTriangles.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/spline/SplinePath.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/LevelCamera.hpp"
#include "game/content/ToysContent.hpp"
#include "game/gamecycle/GameSpecificLevelBehaviour.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/toychain/BeltMesh.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/TarqUIManager.hpp"
#include "scenarios/GameRunFixture.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <iostream>
#include <set>

namespace clawline::game {
namespace {

using PlayAreaFramingTest = engine::EngineFixture;

constexpr float BeltHalfWidth = content::BeltWidth / 2.f + BeltMeshes::RailWidth;
constexpr float FingerShare = 0.04f;    // of the screen's short side
constexpr float ToyShare = 0.075f;      // laid across the screen
constexpr float ToyAlongShare = 0.064f; // riding up it, shortened by the camera's tilt
const std::vector<glm::ivec2> Screens{{720, 1280},  {1080, 1920}, {1080, 2160}, {1080, 2340}, {1440, 3120},
                                      {1536, 2048}, {1688, 780},  {1280, 720},  {1920, 1080}, {2560, 1080}};

// The corners of every triangle drawn by the object and its children, in the world.
std::vector<glm::vec3> DrawnCorners(const engine::GameObject& object) {
    std::vector<engine::MeshRenderer*> parts;
    object.GetComponentsInChildren(parts, false);
    std::vector<glm::vec3> corners;
    for (const engine::MeshRenderer* part : parts) {
        for (const engine::WorldTriangle& triangle : engine::WorldTriangles(*part)) {
            corners.insert(corners.end(), triangle.begin(), triangle.end());
        }
    }
    return corners;
}

// The smallest kind's size on the belt: the longer side of its outline seen from above.
float SmallestToy() {
    float smallest = std::numeric_limits<float>::max();
    for (int kind = 1; kind <= 8; ++kind) {
        engine::GameObject& body = engine::Instantiate(engine::Resources::Load<engine::Template>(
            content::ToyBodyTemplatePath(static_cast<ToyId>(kind))));
        glm::vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const glm::vec3& corner : DrawnCorners(body)) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        smallest = std::min(smallest, std::max(high.x - low.x, high.z - low.z));
        engine::GameObject::Destroy(body);
    }
    return smallest;
}

bool OnScreen(glm::vec3 point, glm::ivec2 screen) {
    return point.x >= 0.f && point.x <= screen.x && point.y >= 0.f && point.y <= screen.y;
}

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

TEST_F(PlayAreaFramingTest, EveryLayoutShowsWholeAndToysShowLargeAndAFingerWideOnPhonesUprightOrOnTheirSide) {
    content::RegisterToysContent(engine.Resources());
    const float toy = SmallestToy();
    const float colliderRadius = engine::Instantiate(engine::Resources::Load<engine::Template>("Toy"))
                                     .GetComponent<engine::SphereCollider>()
                                     ->Radius();
    EXPECT_LE(colliderRadius, ToyBehaviour::Diameter / 2.f) << "neighbours' colliders would overlap";

    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    eye.AddComponent<engine::CameraRigBrain>();
    engine::GameObject& level = engine::GameObject::Create("LevelCamera");
    level.GetTransform().SetPosition(content::LevelCamera.Position());
    level.GetTransform().LookAt(content::LevelCamera.looksAt);
    level.AddComponent<engine::VirtualCamera>();
    level.AddComponent<PlayAreaFraming>(content::LevelCamera.widthDegrees,
                                        content::LevelCamera.heightDegrees);
    const auto samples = BeltSamples();

    for (const glm::ivec2 screen : Screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        engine.GetInput().SetScreenSize(screen);
        Tick(2);
        const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
        const auto onScreen = [&](glm::vec3 centre, glm::vec3 way, float length) {
            const glm::vec3 half = 0.5f * length * way;
            return glm::distance(glm::vec2(camera.WorldToScreenPoint(centre - half)),
                                 glm::vec2(camera.WorldToScreenPoint(centre + half)));
        };
        const auto across = [&](glm::vec3 centre, float length) {
            return onScreen(centre, eye.GetTransform().Right(), length);
        };
        // A toy lies along the belt, so where the belt runs up the screen the camera's tilt shortens it.
        float smallestToy = std::numeric_limits<float>::max(), largestToy = 0.f;
        float shortestAlong = std::numeric_limits<float>::max();
        float narrowestCollider = std::numeric_limits<float>::max();
        int offScreen = 0;
        for (const auto& [centre, sideways] : samples) {
            for (const float side : {-BeltHalfWidth, BeltHalfWidth}) {
                offScreen += !OnScreen(camera.WorldToScreenPoint(centre + side * sideways), screen);
            }
            smallestToy = std::min(smallestToy, across(centre, toy));
            largestToy = std::max(largestToy, across(centre, toy));
            const glm::vec3 along = glm::cross(glm::vec3(0.f, 1.f, 0.f), sideways);
            shortestAlong = std::min(shortestAlong, onScreen(centre, along, toy));
            narrowestCollider = std::min(narrowestCollider, across(centre, 2.f * colliderRadius));
        }
        EXPECT_EQ(offScreen, 0) << "belt edges off the screen";
        {
            const int longSide = std::max(screen.x, screen.y);
            if (5 * std::min(screen.x, screen.y) < 3 * longSide) { // a phone or a wide window, upright or
                                                                   // on its side; a tablet's short side is
                                                                   // a hand's width
                EXPECT_GE(smallestToy, ToyShare * shortSide)
                    << "a toy laid across the screen, at its farthest";
                EXPECT_GE(shortestAlong, ToyAlongShare * shortSide)
                    << "a toy riding up the screen, at its farthest";
            }
            EXPECT_GE(narrowestCollider, FingerShare * shortSide) << "a toy's collider, at its farthest";
        }
        std::cout << screen.x << 'x' << screen.y << ": a toy " << smallestToy << " to " << largestToy
                  << " px (" << 100.f * smallestToy / shortSide << " to " << 100.f * largestToy / shortSide
                  << " % of the short side) laid across the screen, " << shortestAlong
                  << " px at least along the belt, its collider at least " << narrowestCollider << " px\n";
    }
}

// The corners of everything the machines at both ends of every layout draw, as the game builds and stands
// them, with the layout's name.
std::vector<std::pair<std::string, glm::vec3>> MachineCorners() {
    std::vector<std::pair<std::string, glm::vec3>> corners;
    for (const ConveyorData& layout :
         GameConfiguration::Instance()->ZumaSystemConfiguration().ConveyorTypes()) {
        engine::GameObject& conveyor =
            engine::Instantiate(engine::Resources::Load<engine::Template>(content::ConveyorTemplatePath));
        auto& path = *conveyor.GetComponent<ZumaPathBehaviour>();
        path.Initialize(layout.PathPoints);
        path.OnUpdate(); // measures the built path and stands the machines on its ends
        for (const engine::Transform* machine :
             {&path.Producer()->transform(), &path.Grinder()->transform()}) {
            for (const glm::vec3& corner : DrawnCorners(machine->gameObject())) {
                corners.emplace_back(*layout.Id.Value(), corner);
            }
        }
        engine::GameObject::Destroy(conveyor);
    }
    return corners;
}

class PlayAreaFramingRun : public GameRunFixture {};

TEST_F(PlayAreaFramingRun, TheFloorFillsEveryScreenAndThePlayAreaStaysInView) {
    Boot();
    const auto machines = MachineCorners();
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
        // The box dispenser behind the belt and the machines at its ends (the belt itself is held on screen
        // by the test above).
        const glm::vec3 dispenser = camera.WorldToScreenPoint(glm::vec3(0.f, 1.f, 13.5f));
        EXPECT_GT(dispenser.x, 0.f);
        EXPECT_LT(dispenser.x, static_cast<float>(size.x));
        EXPECT_GT(dispenser.y, 0.f);
        EXPECT_LT(dispenser.y, static_cast<float>(size.y));
        std::set<std::string> off;
        for (const auto& [layout, corner] : machines) {
            if (!OnScreen(camera.WorldToScreenPoint(corner), size)) {
                off.insert(layout);
            }
        }
        EXPECT_THAT(off, testing::IsEmpty()) << "a machine at the end of the belt off the screen";
    }
}

// The way along the belts the toys have come, summed over every toy on them.
float ToysTravelled() {
    float sum = 0.f;
    for (const auto& chain : ZumaSystemManager::Instance()->ToyChains()) {
        for (const auto& toy : chain->Toys()) {
            if (const ToyBehaviour* alive = toy.Get()) {
                sum += alive->transform().Position().x + alive->transform().Position().z;
            }
        }
    }
    return sum;
}

TEST_F(PlayAreaFramingRun, TurningThePhoneMidLevelKeepsTheLevelRunningAndReFramesIt) {
    engine.GetInput().SetScreenSize({780, 1688});
    Boot();
    LevelManager::Instance()->StartLevel();
    TickUntil([] { return ToysTravelled() != 0.f; });
    TickSeconds(1.0);
    const GameSpecificLevelBehaviour* level = LevelManager::Instance()->LevelBehaviour();
    ASSERT_NE(level, nullptr);
    for (const glm::ivec2 screen : {glm::ivec2(1688, 780), glm::ivec2(780, 1688), glm::ivec2(2560, 1080)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        const float travelled = ToysTravelled();
        engine.GetInput().SetScreenSize(screen);
        TickSeconds(1.0); // past the rig's blend
        EXPECT_EQ(LevelManager::Instance()->LevelBehaviour(), level) << "the same level plays on";
        EXPECT_FALSE(level->IsInFailSituation());
        EXPECT_NE(ToysTravelled(), travelled) << "the toys ride on";
        const bool sideways = screen.x > screen.y;
        const glm::vec3 up = engine::Camera::Main()->transform().Up();
        // Upright the screen's up runs along the belt's far end (+z); on its side it runs across (x).
        const glm::vec2 flat = glm::normalize(glm::vec2(up.x, up.z));
        EXPECT_GT(std::abs(sideways ? flat.x : flat.y), 0.99f) << "the camera's up: " << up.x << ", " << up.z;
        const glm::vec2 canvas = TarqUIManager::Instance()->MainCanvasSize();
        EXPECT_NEAR(std::min(canvas.x, canvas.y), 1080.f, 1.f)
            << "the UI keeps its upright size on the short side";
    }
}

} // namespace
} // namespace clawline::game
