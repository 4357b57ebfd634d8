/*
 * Checks how touches turn into world points inside a running level. The fixture collects each
 * point the input manager sends out, and a test either plays a touch with TouchAt or calls
 * OnTouchStarted directly with a viewport position and an on-UI flag.
 */
#include "game/toychain/ClawRun.hpp"

namespace clawline::game {
namespace {

using testing::ClawRun;

class GameplayInput : public ClawRun {
protected:
    GameplayInput() {
        received = GameSpecificInputManager::Instance()->InputReceived.Subscribe(
            [this](glm::vec3 point) { points.push_back(point); });
    }
    engine::Transform& CameraTransform() { return CameraManager::Instance()->MainCam()->transform(); }

    std::vector<glm::vec3> points;
    engine::Subscription received;
};

TEST_F(GameplayInput, ATouchBecomesThePointOfTheTapPlaneOneUnitAboveTheFloor) {
    // Every target has height 1, the height of the tap plane, so the point received must equal the
    // target.
    const glm::vec3 cases[] = {{3.f, 1.f, 7.f}, {-6.f, 1.f, 2.f}, {0.f, 1.f, 12.f}};
    for (const glm::vec3& at : cases) {
        points.clear();
        TouchAt(at);
        ASSERT_EQ(points.size(), 1u) << "only the start of the touch counts";
        EXPECT_NEAR(glm::distance(points[0], at), 0.f, 1e-3f);
    }
}

TEST_F(GameplayInput, TouchesThatCannotMeetTheTapPlaneAreIgnored) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 looksAt;
    };
    // The first camera sits at the plane's height and looks level, so its ray runs parallel to it.
    // The second starts below and looks further down, leaving the plane behind it.
    const Case cases[] = {
        {"camera looking along the plane", {0.f, 1.f, -15.f}, {0.f, 1.f, 0.f}},
        {"camera below the plane looking down", {0.f, 0.5f, -1.f}, {0.f, -5.f, 1.f}},
    };
    for (const Case& c : cases) {
        CameraTransform().SetPosition(c.position);
        CameraTransform().LookAt(c.looksAt);
        points.clear();
        // The middle of the viewport, so the ray follows the camera's view direction set above.
        GameSpecificInputManager::Instance()->OnTouchStarted({0.5f, 0.5f}, false);
        EXPECT_TRUE(points.empty()) << c.name;
    }
}

TEST_F(GameplayInput, TouchesOnTheUiOrBeforeTheLevelStartsAreIgnored) {
    GameSpecificInputManager& input = *GameSpecificInputManager::Instance();
    input.OnTouchStarted({0.5f, 0.5f}, true);
    EXPECT_TRUE(points.empty());
    input.ToggleInput(false);
    input.OnTouchStarted({0.5f, 0.5f}, false);
    EXPECT_TRUE(points.empty());
    // Switching input back on does not replay the ignored touches: one point arrives, not three.
    input.ToggleInput(true);
    input.OnTouchStarted({0.5f, 0.5f}, false);
    EXPECT_EQ(points.size(), 1u);
}

} // namespace
} // namespace clawline::game
