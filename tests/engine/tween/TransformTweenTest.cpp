/*
 * Runs tweens on transforms and checks poses partway and at the end. Moves, scales, rotations,
 * jumps, shakes and paths each start from a known pose, the engine is advanced by a known time,
 * and the result is read back from the transform. Values partway matter most where the end alone
 * would not tell the right motion from a wrong one, as with a full turn or a hop. Those tests use
 * a linear ease, so half the time is half the way. Rotations are compared as quaternions, since
 * different angles can describe the same pose.
 */
#include "TweenFixture.hpp"

#include <glm/gtc/quaternion.hpp>

namespace clawline::engine {
namespace {

using TransformTweens = TweenFixture;

constexpr float Tolerance = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation (q and -q name one rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // The dot product is the cosine of half the angle between the rotations, so 1e-4 lets them
    // differ by about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-4f);
}

// Takes degrees; glm expects radians.
glm::quat Euler(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

TEST_F(TransformTweens, MovesAndScalesReachTheirEndAndPerAxisOnesLeaveTheOtherAxes) {
    using Make = std::function<Tween(Transform&)>;
    using Read = std::function<glm::vec3(const Transform&)>;
    // World and local position are read separately: under the parent at x = 10, the object starts
    // at (11, 2, 3) in the world but (1, 2, 3) locally. MoveY must therefore leave a world x of
    // 11, and LocalMoveY a local x of 1.
    const Read position = [](const Transform& t) { return t.Position(); };
    const Read local = [](const Transform& t) { return t.LocalPosition(); };
    const Read scale = [](const Transform& t) { return t.LocalScale(); };
    const struct {
        const char* what;
        Make make;
        Read read;
        glm::vec3 end; // from (1, 2, 3) under a parent at (10, 0, 0)
    } cases[] = {
        {"Move",
         [](Transform& t) {
             return Tween::Move(t, {0.f, 1.f, 0.f}, 0.5f);
         },
         position,
         {0.f, 1.f, 0.f}},
        {"MoveX", [](Transform& t) { return Tween::MoveX(t, 4.f, 0.5f); }, position, {4.f, 2.f, 3.f}},
        {"MoveY", [](Transform& t) { return Tween::MoveY(t, 4.f, 0.5f); }, position, {11.f, 4.f, 3.f}},
        {"MoveZ", [](Transform& t) { return Tween::MoveZ(t, 4.f, 0.5f); }, position, {11.f, 2.f, 4.f}},
        {"LocalMove",
         [](Transform& t) {
             return Tween::LocalMove(t, {0.f, 1.f, 0.f}, 0.5f);
         },
         local,
         {0.f, 1.f, 0.f}},
        {"LocalMoveX", [](Transform& t) { return Tween::LocalMoveX(t, 4.f, 0.5f); }, local, {4.f, 2.f, 3.f}},
        {"LocalMoveY", [](Transform& t) { return Tween::LocalMoveY(t, 4.f, 0.5f); }, local, {1.f, 4.f, 3.f}},
        {"LocalMoveZ", [](Transform& t) { return Tween::LocalMoveZ(t, 4.f, 0.5f); }, local, {1.f, 2.f, 4.f}},
        {"relative LocalMove",
         [](Transform& t) {
             return Tween::LocalMove(t, {1.f, 1.f, 1.f}, 0.5f).SetRelative();
         },
         local,
         {2.f, 3.f, 4.f}},
        {"Scale", [](Transform& t) { return Tween::Scale(t, 2.f, 0.5f); }, scale, {2.f, 2.f, 2.f}},
        {"Scale vector",
         [](Transform& t) { return Tween::Scale(t, glm::vec3(1.f, 2.f, 3.f), 0.5f); },
         scale,
         {1.f, 2.f, 3.f}},
        {"ScaleX", [](Transform& t) { return Tween::ScaleX(t, 2.f, 0.5f); }, scale, {2.f, 1.f, 1.f}},
        {"ScaleY", [](Transform& t) { return Tween::ScaleY(t, 2.f, 0.5f); }, scale, {1.f, 2.f, 1.f}},
        {"ScaleZ", [](Transform& t) { return Tween::ScaleZ(t, 2.f, 0.5f); }, scale, {1.f, 1.f, 2.f}},
    };
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10.f, 0.f, 0.f});
    for (const auto& c : cases) {
        auto& object = GameObject::Create("object", &parent.GetTransform());
        Transform& t = object.GetTransform();
        t.SetLocalPosition({1.f, 2.f, 3.f});
        c.make(t);
        // Twice the length of the tweens, so each has finished before its object is read and
        // destroyed.
        Advance(1.f);
        ExpectNear(c.read(t), c.end);
        GameObject::Destroy(object);
    }
}

TEST_F(TransformTweens, APerAxisTweenKeepsChangesMadeToTheOtherAxesMeanwhile) {
    auto& object = GameObject::Create("object");
    Tween::ScaleX(object, 3.f, 1.f);
    Tick(10);
    // Keeps the x the tween has reached and replaces y and z midway. They survive only if the
    // tween reads the scale afresh for each write instead of storing the whole vector.
    object.GetTransform().SetLocalScale({object.GetTransform().LocalScale().x, 5.f, 7.f});
    Advance(1.f);
    ExpectNear(object.GetTransform().LocalScale(), {3.f, 5.f, 7.f});
}

TEST_F(TransformTweens, RotationsTurnTheWayTheirModeSays) {
    // The halfway pose shows which way the turn went. From 0 to 350 the short way passes -5, not
    // 175. A full turn ends where it began, so only the 180 halfway proves that it moved. The
    // relative case goes from 30 to 390, passing 210.
    const struct {
        const char* what;
        glm::vec3 from;
        glm::vec3 end;
        RotateMode mode;
        bool relative;
        glm::quat halfway;
        glm::quat last;
    } cases[] = {
        {"fast takes the short way",
         {0.f, 0.f, 0.f},
         {0.f, 350.f, 0.f},
         RotateMode::Fast,
         false,
         Euler(0.f, -5.f, 0.f),
         Euler(0.f, -10.f, 0.f)},
        {"fast from an angle beyond 90",
         {0.f, 100.f, 0.f},
         {0.f, 140.f, 0.f},
         RotateMode::Fast,
         false,
         Euler(0.f, 120.f, 0.f),
         Euler(0.f, 140.f, 0.f)},
        {"beyond 360 makes the full turn",
         {0.f, 0.f, 0.f},
         {0.f, 360.f, 0.f},
         RotateMode::FastBeyond360,
         false,
         Euler(0.f, 180.f, 0.f),
         Euler(0.f, 0.f, 0.f)},
        {"relative adds to the current angles",
         {0.f, 30.f, 0.f},
         {0.f, 360.f, 0.f},
         RotateMode::Fast,
         true,
         Euler(0.f, 210.f, 0.f),
         Euler(0.f, 30.f, 0.f)},
        {"local axis add turns in the object's frame",
         {0.f, 90.f, 0.f},
         {90.f, 0.f, 0.f},
         RotateMode::LocalAxisAdd,
         false,
         Euler(0.f, 90.f, 0.f) * Euler(45.f, 0.f, 0.f),
         Euler(0.f, 90.f, 0.f) * Euler(90.f, 0.f, 0.f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& object = GameObject::Create("object");
        Transform& t = object.GetTransform();
        // The same pose can be written with other angles: (0, 100, 0) equals (180, 80, 180).
        // Blending from that second form would tilt the object, which the case from 100 to 140
        // would catch at 120.
        t.SetLocalEulerAngles(c.from);
        Tween::LocalRotate(t, c.end, 1.f, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
        Tick(30);
        ExpectSameRotation(t.LocalRotation(), c.halfway);
        Advance(1.f);
        ExpectSameRotation(t.LocalRotation(), c.last);
        GameObject::Destroy(object);
    }
}

TEST_F(TransformTweens, WorldRotationUnderATurnedParent) {
    auto& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
    auto& child = GameObject::Create("child", &parent.GetTransform());
    Tween::Rotate(child, {0.f, 0.f, 45.f}, 0.5f);
    Advance(1.f);
    // Compared in world space: the parent's 90 degrees must be cancelled out in the child's local
    // rotation.
    ExpectSameRotation(child.GetTransform().Rotation(), Euler(0.f, 0.f, 45.f));
}

TEST_F(TransformTweens, AJumpHopsAndEndsOnTheTarget) {
    auto& toy = GameObject::Create("toy");
    // Two hops of height 3 in one second, on top of a straight line from the origin to the target.
    // A quarter of the way the line is at (1, 0.5), and the hop adds its full 3 there.
    Tween::Jump(toy, {4.f, 2.f, 0.f}, 3.f, 2, 1.f).SetEase(Ease::Linear);
    Tick(15); // a quarter: top of the first hop
    ExpectNear(toy.GetTransform().Position(), {1.f, 0.5f + 3.f, 0.f});
    Tick(15); // half: between the hops, on the line
    ExpectNear(toy.GetTransform().Position(), {2.f, 1.f, 0.f});
    Advance(1.f);
    ExpectNear(toy.GetTransform().Position(), {4.f, 2.f, 0.f}, 1e-5f);
}

TEST_F(TransformTweens, ShakesWanderAndEndOnTheStartValue) {
    auto& toy = GameObject::Create("toy");
    Transform& t = toy.GetTransform();
    t.SetLocalPosition({1.f, 2.f, 3.f});
    t.SetLocalEulerAngles({0.f, 40.f, 0.f});
    const glm::quat rotation = t.LocalRotation();
    Tween::ShakePosition(t, 0.5f, 0.3f);
    // Runs at the same time as the position shake; both must return to their own start values.
    Tween::ShakeRotation(t, 0.5f, 20.f, 20, 45.f, false);
    float farthest = 0.f;
    // Stops one frame before the 30 that make up 0.5 s, so both shakes are still under way when
    // checked.
    for (int i = 0; i < 29; ++i) {
        Tick();
        farthest = std::max(farthest, glm::length(t.LocalPosition() - glm::vec3(1.f, 2.f, 3.f)));
        // Each axis may move by at most the strength of 0.3, so the distance is at most 0.3 * √3,
        // about 0.52.
        EXPECT_LE(glm::length(t.LocalPosition() - glm::vec3(1.f, 2.f, 3.f)), 0.3f * std::sqrt(3.f) + 1e-4f);
    }
    // Guards against a shake that hardly moves, which would pass the upper limit and the end
    // check.
    EXPECT_GT(farthest, 0.05f);
    // A dot product clearly below 1 means the object is still turned away from its start.
    EXPECT_LT(std::abs(glm::dot(t.LocalRotation(), rotation)), 1.f - 1e-6f);
    Advance(0.5f);
    ExpectNear(t.LocalPosition(), {1.f, 2.f, 3.f}, 1e-5f);
    ExpectSameRotation(t.LocalRotation(), rotation);
}

// Uses no fixture, so that each run gets an engine of its own, which is gone before the next one
// starts.
TEST(TweenShakes, AreTheSameOnEveryRun) {
    std::vector<glm::vec3> runs[2];
    for (auto& trace : runs) {
        Engine engine;
        engine.Scenes().RegisterScene("Test", [](Scene&) {});
        engine.Scenes().LoadScene("Test");
        auto& toy = GameObject::Create("toy");
        Tween::ShakePosition(toy, 0.5f, 1.f);
        for (int i = 0; i < 30; ++i) {
            engine.Tick(1.f / 60.f);
            trace.push_back(toy.GetTransform().LocalPosition());
        }
    }
    // Compares the floats exactly: the shakes must repeat bit for bit, not just nearly.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(TransformTweens, APathPassesThroughItsWaypointsFromTheCurrentPosition) {
    auto& toy = GameObject::Create("toy");
    Transform& t = toy.GetTransform();
    const std::vector<glm::vec3> waypoints{{2.f, 0.f, 0.f}, {2.f, 2.f, 0.f}, {0.f, 3.f, 1.f}};
    // The waypoints do not include the start; the curve begins at the toy's position, here the
    // origin. The linear ease makes equal frames cover equal distances, which the speed check
    // relies on.
    Tween::Path(t, waypoints, 2.f).SetEase(Ease::Linear);
    std::vector<float> nearest(waypoints.size(), 1e9f);
    std::vector<float> speeds;
    glm::vec3 previous = t.Position();
    for (int i = 0; i < 120; ++i) {
        Tick();
        for (std::size_t w = 0; w < waypoints.size(); ++w) {
            // Keeps the closest approach to each waypoint, since a frame rarely lands exactly on
            // one.
            nearest[w] = std::min(nearest[w], glm::length(t.Position() - waypoints[w]));
        }
        speeds.push_back(glm::length(t.Position() - previous));
        previous = t.Position();
    }
    for (float distance : nearest) {
        EXPECT_LT(distance, 0.06f); // within one frame's travel
    }
    ExpectNear(t.Position(), waypoints.back(), 1e-4f);
    // Constant speed along the curve.
    const auto [slowest, fastest] = std::minmax_element(speeds.begin(), speeds.end());
    // Distances are straight lines between frames, slightly shorter than the curve where it bends,
    // so the ratio is given some room above 1.
    EXPECT_LT(*fastest / *slowest, 1.15f);
}

TEST_F(TransformTweens, ValueAndRotationTweensThroughAccessors) {
    glm::vec2 v{0.f};
    // Value is given both ends and only writes, while To reads its start through the getter. The
    // tweens write into these locals, so the locals must live until the tweens end.
    Tween::Value(glm::vec2(1.f, 2.f), glm::vec2(3.f, 6.f), 0.5f, [&](glm::vec2 x) { v = x; });
    glm::quat q(1.f, 0.f, 0.f, 0.f);
    Tween::To([&] { return q; }, [&](glm::quat x) { q = x; }, Euler(0.f, 90.f, 0.f), 0.5f);
    glm::vec4 colour(0.f);
    Tween::To([&] { return colour; }, [&](glm::vec4 x) { colour = x; }, glm::vec4(1.f, .5f, .25f, 1.f), 0.5f);
    Advance(0.5f);
    EXPECT_EQ(v, glm::vec2(3.f, 6.f));
    ExpectSameRotation(q, Euler(0.f, 90.f, 0.f));
    EXPECT_EQ(colour, glm::vec4(1.f, .5f, .25f, 1.f));
}

} // namespace
} // namespace clawline::engine
