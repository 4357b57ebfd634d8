/*
 * Moves a toy along a straight 60-unit spline and checks where it is after a known number of
 * frames. The fixture builds the path and the follower and records each reported end in a list, so
 * a test can see both that an end was reached and how often it was raised. Since the path is 60
 * units long and 60 ticks make one second, fractions, speeds and positions convert by simple
 * arithmetic.
 */
#include "engine/spline/PathFollower.hpp"
#include "engine/EngineFixture.hpp"

#include <vector>

namespace clawline::engine {
namespace {

// handleOut is a point in space, not an offset, so the direction is added to the position. The
// handle in and the mode keep their defaults.
SplinePoint StraightPoint(glm::vec3 position, glm::vec3 direction) {
    SplinePoint point;
    point.position = position;
    point.handleOut = position + direction;
    return point;
}

class PathFollowerTest : public EngineFixture {
protected:
    PathFollowerTest() {
        // 60 units along +x, the belt's normal straight up.
        path = &GameObject::Create("conveyor").AddComponent<SplinePath>();
        path->SetPoints({StraightPoint({0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}),
                         StraightPoint({60.f, 0.f, 0.f}, {10.f, 0.f, 0.f})});
        GameObject& toy = GameObject::Create("toy");
        follower = &toy.AddComponent<PathFollower>();
        follower->SetSpline(*path);
        subscription = follower->ReachedEnd.Subscribe([this](PathEnd end) { ends.push_back(end); });
    }
    glm::vec3 ToyPosition() const { return follower->transform().Position(); }

    SplinePath* path = nullptr;
    PathFollower* follower = nullptr;
    std::vector<PathEnd> ends;
    Subscription subscription;
};

TEST_F(PathFollowerTest, MovesBySpeedInWorldUnitsPerSecond) {
    // Fraction 0.5 is 30 units; one second at 6 units per second adds 6, giving 36 of 60.
    follower->SetFraction(0.5);
    follower->SetSpeed(6.f);
    Tick(60);
    EXPECT_NEAR(follower->Fraction(), 36.0 / 60.0, 1e-4);
    EXPECT_NEAR(ToyPosition().x, 36.f, 1e-3f);
    follower->SetSpeed(0.f);
    Tick(10);
    EXPECT_NEAR(ToyPosition().x, 36.f, 1e-3f) << "speed 0 holds still";
    EXPECT_TRUE(ends.empty());
}

TEST_F(PathFollowerTest, NegativeSpeedGoesBackAndStopsAtTheStart) {
    follower->SetFraction(0.1); // 6 units from the start
    follower->SetSpeed(-12.f);
    Tick(15); // a quarter second: 3 units back
    EXPECT_NEAR(ToyPosition().x, 3.f, 1e-3f);
    // The 3 units left take 15 frames at 12 units per second. The other 45 frames are spent at the
    // start, where a repeated event would show up in the list.
    Tick(60);
    EXPECT_EQ(follower->Fraction(), 0.0);
    EXPECT_NEAR(ToyPosition().x, 0.f, 1e-4f);
    EXPECT_TRUE(follower->AtEnd());
    EXPECT_EQ(ends, std::vector<PathEnd>{PathEnd::Start}) << "raised once, not every frame at the end";
}

TEST_F(PathFollowerTest, ReachingTheFarEndIsReported) {
    // Starts at 59.4 units and moves 0.5 a frame, so the second frame would pass 60. The fraction
    // must be held at exactly 1.
    follower->SetFraction(0.99);
    follower->SetSpeed(30.f);
    Tick(5);
    EXPECT_EQ(follower->Fraction(), 1.0);
    EXPECT_EQ(ends, std::vector<PathEnd>{PathEnd::End});
}

TEST_F(PathFollowerTest, ADisabledFollowerStaysButSetFractionStillPlacesIt) {
    follower->SetSpeed(30.f);
    follower->SetEnabled(false);
    follower->SetFraction(0.25);
    EXPECT_NEAR(ToyPosition().x, 15.f, 1e-3f) << "placed at once";
    Tick(30);
    EXPECT_EQ(follower->Fraction(), 0.25);
    EXPECT_NEAR(ToyPosition().x, 15.f, 1e-3f);
    follower->SetEnabled(true);
    // Half a second at 30 units per second adds 15 to the 15 already there; time spent disabled is
    // not caught up.
    Tick(30);
    EXPECT_NEAR(ToyPosition().x, 30.f, 1e-3f);
}

TEST_F(PathFollowerTest, OffsetIsSidewaysAndUpInTheSplinesFrame) {
    struct Case {
        glm::vec2 offset;
        glm::vec3 expected; // at fraction 0.5, travelling along +x with up +y: right of travel is -z
    };
    const std::vector<Case> cases{
        {{0.f, 0.f}, {30.f, 0.f, 0.f}},
        {{0.f, 0.9f}, {30.f, 0.9f, 0.f}},
        {{2.f, 0.f}, {30.f, 0.f, -2.f}},
        {{-1.f, 3.f}, {30.f, 3.f, 1.f}},
    };
    // No frame is ticked here: SetFraction places the toy at once, using the offset set just
    // before, even when the fraction itself does not change.
    for (const Case& c : cases) {
        follower->SetOffset(c.offset);
        follower->SetFraction(0.5);
        EXPECT_NEAR(glm::length(ToyPosition() - c.expected), 0.f, 1e-4f)
            << "offset " << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(PathFollowerTest, TurnsAlongThePathUnlessTold) {
    SplinePoint bend = StraightPoint({60.f, 0.f, 0.f}, {0.f, 0.f, 10.f});
    bend.normal = {-1.f, 1.f, 0.f}; // banked toward the inside of the bend
    path->SetPoint(1, bend);
    follower->SetFraction(1.0);
    EXPECT_NEAR(glm::length(follower->transform().Forward() - glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-4f);
    // The normal given has length √2, so Up is compared with the unit normal the path reports.
    EXPECT_NEAR(glm::length(follower->transform().Up() - path->NormalAt(1.0)), 0.f, 1e-4f);

    follower->SetOrientAlongPath(false);
    // glm's constructor takes w first, so this is the identity: forward +z, up +y. Halfway round
    // the bend the path points elsewhere, so a follower that still turned would fail.
    follower->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    follower->SetFraction(0.5);
    EXPECT_NEAR(glm::length(follower->transform().Forward() - glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-6f);
    EXPECT_NEAR(glm::length(follower->transform().Up() - glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-6f);
}

TEST_F(PathFollowerTest, ALostSplineLeavesTheObjectWhereItIs) {
    follower->SetFraction(0.5);
    follower->SetSpeed(10.f);
    GameObject::Destroy(path->gameObject());
    Tick(); // the conveyor goes at the end of this frame
    // Read only after the frame in which the path is destroyed, because the follower may still
    // move during it. The speed stays at 10, so standing still is due to the lost path.
    const glm::vec3 left = ToyPosition();
    Tick(10);
    EXPECT_EQ(ToyPosition(), left);
}

} // namespace
} // namespace clawline::engine
