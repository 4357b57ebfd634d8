/*
 * Runs rigid bodies through whole seconds of frames and compares them with hand-computed motion.
 * The frames drive fixed physics steps, so expected values are sums over steps and not the
 * continuous formulas. The tests cover gravity, forces and impulses, kinematic and disabled
 * bodies, spin, and the floor.
 */
#include "engine/physics/Rigidbody.hpp"
#include "engine/EngineFixture.hpp"
#include "engine/physics/Physics.hpp"

#include <glm/gtc/quaternion.hpp>

namespace clawline::engine {
namespace {

class RigidbodyTest : public EngineFixture {
protected:
    Rigidbody& MakePiece(glm::vec3 position = {0.f, 0.f, 0.f}) {
        GameObject& object = GameObject::Create("piece");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Rigidbody>();
    }
    static glm::vec3 PositionOf(const Rigidbody& body) { return body.transform().Position(); }
};

// One second of frames at 1/60 s is 50 fixed steps of 0.02 s.
constexpr int OneSecond = 60;
constexpr int StepsInOneSecond = 50;

TEST_F(RigidbodyTest, FallsUnderGravityStepByStep) {
    Rigidbody& piece = MakePiece({0.f, 10.f, 0.f});
    Tick(OneSecond);
    EXPECT_NEAR(piece.Velocity().y, -9.81f, 1e-3f);
    // Velocity first, then position: each step moves by the velocity at its end.
    const float dt = Time::FixedDeltaTime;
    // Step k moves by k * 9.81 * dt * dt, and 1 to 50 add up to 1275, giving about 5.003 units.
    const float fallen = 9.81f * dt * dt * StepsInOneSecond * (StepsInOneSecond + 1) / 2.f;
    EXPECT_NEAR(PositionOf(piece).y, 10.f - fallen, 1e-3f);
    // Continuous free fall gives 4.905, about 0.098 less, so the tolerance of 0.1 only just covers
    // the step error.
    EXPECT_NEAR(PositionOf(piece).y, 10.f - 0.5f * 9.81f, 0.1f) << "close to the free fall it stands for";
    EXPECT_EQ(PositionOf(piece).x, 0.f);
}

TEST_F(RigidbodyTest, AnImpulseChangesVelocityByItOverTheMass) {
    Rigidbody& piece = MakePiece();
    // With gravity off, the velocity stays constant and the later position check is exact.
    piece.SetUseGravity(false);
    piece.SetMass(2.f);
    piece.AddForce({4.f, 0.f, 6.f}, ForceMode::Impulse);
    EXPECT_EQ(piece.Velocity(), glm::vec3(2.f, 0.f, 3.f)) << "at once";
    Tick(OneSecond);
    EXPECT_NEAR(glm::length(PositionOf(piece) - glm::vec3(2.f, 0.f, 3.f)), 0.f, 1e-4f);

    piece.AddForce({0.f, 100.f, 0.f}); // a force: spread over the next step only
    Tick(3);                           // two more steps
    // 100 / 2 * 0.02 = 1. A force that lasted beyond one step would give more.
    EXPECT_NEAR(piece.Velocity().y, 100.f / 2.f * Time::FixedDeltaTime, 1e-4f);
}

TEST_F(RigidbodyTest, TheExplodingToysPushLaunchesAPieceUpAndOut) {
    Rigidbody& piece = MakePiece({0.f, 1.f, 0.f});
    piece.SetKinematic(true);
    Tick(OneSecond);
    EXPECT_EQ(PositionOf(piece), glm::vec3(0.f, 1.f, 0.f)) << "kinematic: held by its transform";

    piece.SetKinematic(false);
    // The impulse is (2, 6, 0), so half a second later the piece should be about 1 unit along x.
    piece.AddForce(2.f * (glm::vec3(1.f, 0.f, 0.f) + 3.f * glm::vec3(0.f, 1.f, 0.f)), ForceMode::Impulse);
    Tick(OneSecond / 2);
    EXPECT_GT(PositionOf(piece).y, 1.f);
    EXPECT_NEAR(PositionOf(piece).x, 2.f * 0.5f, 0.05f);
    Tick(OneSecond * 2);
    EXPECT_LT(PositionOf(piece).y, 1.f) << "and gravity brings it down";
}

TEST_F(RigidbodyTest, DisabledOrInactiveBodiesHoldStill) {
    Rigidbody& disabled = MakePiece({0.f, 5.f, 0.f});
    disabled.SetEnabled(false);
    Rigidbody& inactive = MakePiece({1.f, 5.f, 0.f});
    inactive.gameObject().SetActive(false);
    Tick(OneSecond);
    EXPECT_EQ(PositionOf(disabled).y, 5.f);
    EXPECT_EQ(PositionOf(inactive).y, 5.f);
    disabled.SetEnabled(true);
    Tick(OneSecond);
    // Fifty steps fall about 5.003 units from a height of 5, so this passes by only a few
    // thousandths.
    EXPECT_LT(PositionOf(disabled).y, 0.f);
}

TEST_F(RigidbodyTest, SpinsAboutItsTorqueAndStopsOnItsFloor) {
    Rigidbody& piece = MakePiece({0.f, 2.f, 0.f});
    // Without drag the spin keeps its rate, so one second turns the body by exactly the angle
    // given below.
    piece.SetAngularDrag(0.f);
    piece.SetFloorHeight(0.f);
    piece.SetUseGravity(false);
    piece.AddTorque({0.f, glm::half_pi<float>(), 0.f}, ForceMode::VelocityChange);
    Tick(OneSecond);
    // A quarter turn about up in a second takes forward (+z) to +x.
    EXPECT_NEAR(glm::length(piece.transform().Forward() - glm::vec3(1.f, 0.f, 0.f)), 0.f, 1e-3f);
    piece.SetUseGravity(true);
    // From height 2 the floor is reached in about 0.64 s, well within this second.
    Tick(OneSecond);
    EXPECT_EQ(PositionOf(piece).y, 0.f);
    EXPECT_EQ(piece.Velocity(), glm::vec3(0.f));
}

TEST_F(RigidbodyTest, GravityCanBeChangedAndAMassMustBePositive) {
    Rigidbody& piece = MakePiece();
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0.f, -9.81f, 0.f));
    Physics::SetGravity({0.f, 0.f, -1.f});
    Tick(OneSecond);
    EXPECT_NEAR(piece.Velocity().z, -1.f, 1e-4f);
    EXPECT_THROW(piece.SetMass(0.f), ArgumentOutOfRangeException);
}

} // namespace
} // namespace clawline::engine
