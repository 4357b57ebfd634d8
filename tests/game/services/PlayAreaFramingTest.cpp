// The level camera at the screen shapes players bring: portrait phones keep the authored framing; on tablets
// and landscape windows the floor fills the screen to its corners and the whole play area stays in view.
#include "scenarios/GameRunFixture.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/services/PlayAreaFraming.hpp"

namespace clawline::game {
namespace {

TEST(PlayAreaFramingRule, PortraitKeepsItsViewAndWiderScreensNarrowItDownToAFloor) {
    EXPECT_EQ(PlayAreaFraming::FieldOfViewFor(1440.f / 3120.f, 58.f), 58.f);
    EXPECT_EQ(PlayAreaFraming::FieldOfViewFor(9.f / 16.f, 58.f), 58.f);
    const float tablet = PlayAreaFraming::FieldOfViewFor(3.f / 4.f, 58.f);
    const float landscape = PlayAreaFraming::FieldOfViewFor(16.f / 9.f, 58.f);
    const float wider = PlayAreaFraming::FieldOfViewFor(21.f / 9.f, 58.f);
    // A tablet sees the width a portrait phone sees.
    EXPECT_NEAR(std::tan(glm::radians(tablet) / 2.f) * 0.75f, std::tan(glm::radians(29.f)) * 9.f / 16.f,
                1e-4f);
    EXPECT_LT(landscape, tablet);
    EXPECT_EQ(wider, landscape) << "never so narrow that the play area's height is cut";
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
        // The belt's reach about the claw and the box dispenser behind it (phones taller than 9:16 follow
        // the portrait camera as it is authored).
        if (size.x * 16 < size.y * 9) {
            continue;
        }
        for (const glm::vec3 point : {glm::vec3(-11.f, 0.f, 0.f), glm::vec3(11.f, 0.f, 0.f),
                                      glm::vec3(0.f, 0.f, -11.f), glm::vec3(0.f, 1.f, 13.5f)}) {
            const glm::vec3 screen = camera.WorldToScreenPoint(point);
            EXPECT_GT(screen.x, 0.f);
            EXPECT_LT(screen.x, static_cast<float>(size.x));
            EXPECT_GT(screen.y, 0.f);
            EXPECT_LT(screen.y, static_cast<float>(size.y));
        }
    }
}

} // namespace
} // namespace clawline::game
