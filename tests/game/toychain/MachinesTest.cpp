/*
 * Runs the producer, the grinder and the hide box in a booted headless game and checks how they
 * move as game time passes. The machine tests take a machine from a conveyor nine units long,
 * record a resting pose or set an input, let TickSeconds advance the tweens and compare the new
 * pose with the first. The hide box tests build the box on a bare object, since it needs no belt.
 * The tolerances leave room for poses sampled at whole frames, while exact comparisons mark places
 * where a machine must snap back at once.
 */
#include "ConveyorRun.hpp"

#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/HideBox.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"

#include <glm/gtc/quaternion.hpp>

namespace clawline::game {
namespace {

using Machines = ConveyorRun;

// inverse(a) * b is the turn that leads from a to b, so the result doesn't depend on how a itself
// stands. The angle carries no direction; a test that cares which way something turned has to look
// at the axis too.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST_F(Machines, TheProducerHidesTheComputerOnTheSideItFacesClearlyToward) {
    // The last row leans a little to the side: its x share is 0.2 / sqrt(1.04), about 0.196, and
    // both computers stay visible. Hiding one takes a clear turn, as in the first two rows.
    const struct {
        glm::vec3 facing;
        bool left;
        bool right;
    } cases[] = {
        {{1.f, 0.f, 0.f}, true, false},
        {{-1.f, 0.f, 0.f}, false, true},
        {{0.f, 0.f, 1.f}, true, true},
        {{0.2f, 0.f, 1.f}, true, true},
    };
    ToyProducerBehaviour& producer = *MakeConveyor(Straight(9.f)).Producer();
    // One producer serves all rows, so the order matters: the second and third rows also prove
    // that a computer hidden by the row before is shown again.
    for (const auto& c : cases) {
        producer.transform().LookAt(producer.transform().Position() + c.facing);
        producer.ToggleComputers();
        EXPECT_EQ(producer.LeftComputer().ActiveSelf(), c.left) << c.facing.x;
        EXPECT_EQ(producer.RightComputer().ActiveSelf(), c.right) << c.facing.x;
    }
}

TEST_F(Machines, TheStringPullsDownAndBackAndRestsWhenTheMachineStops) {
    ToyProducerBehaviour& producer = *MakeConveyor(Straight(9.f)).Producer();
    const glm::vec3 rest = producer.StringTop().LocalPosition();
    producer.WorkNormal();
    TickSeconds(0.5); // the bottom of a one-second pull
    EXPECT_NEAR(producer.StringTop().LocalPosition().y, rest.y - ToyProducerBehaviour::StringPullDepth,
                0.03f);
    EXPECT_NEAR(producer.String().LocalScale().y, ToyProducerBehaviour::StringPulledScale, 0.03f);
    TickSeconds(0.5);
    EXPECT_NEAR(producer.StringTop().LocalPosition().y, rest.y, 0.03f);
    // A quarter of a second into the next pull the string is well away from rest, so the stop
    // below has something to undo.
    TickSeconds(0.25);
    producer.StopWorking();
    // Compared exactly and without a tick in between: stopping puts the string back at once
    // instead of easing it.
    EXPECT_EQ(producer.StringTop().LocalPosition(), rest);
    EXPECT_EQ(producer.String().LocalScale(), glm::vec3(1.f));
    // A pull still running after the stop would move the string again during these ticks.
    TickSeconds(0.3);
    EXPECT_EQ(producer.StringTop().LocalPosition(), rest);
}

TEST_F(Machines, CalmingDownStopsTheSmokeAndReturnsTheShakenMachineToItsBaseRotation) {
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(9.f));
    conveyor.OnUpdate();
    ToyProducerBehaviour& producer = *conveyor.Producer();
    // The base is checked against the actual rotation before the shaking starts, so the angles
    // below measure the shake alone.
    const glm::quat base = producer.BaseLocalRotation();
    EXPECT_EQ(base, producer.transform().LocalRotation());
    conveyor.OnSpeedModeUpdated(ChainSpeedMode::Fast, 10.f);
    TickSeconds(0.2);
    EXPECT_TRUE(producer.IsSmoking());
    // The two bounds keep the shake visible yet under one degree.
    EXPECT_GT(AngleBetween(producer.transform().LocalRotation(), base), 0.01f);
    EXPECT_LT(AngleBetween(producer.transform().LocalRotation(), base), 1.f);
    conveyor.OnSpeedModeUpdated(ChainSpeedMode::Normal, 1.f);
    EXPECT_FALSE(producer.IsSmoking());
    // The return happens inside the call, before a frame passes; the check after the next ticks
    // shows that no leftover shake moves the machine again.
    EXPECT_EQ(producer.transform().LocalRotation(), base);
    TickSeconds(0.2);
    EXPECT_EQ(producer.transform().LocalRotation(), base);
}

TEST_F(Machines, TheCountFacesTheSkyHoweverTheMachineIsTurned) {
    ToyProducerBehaviour& producer = *MakeConveyor(Straight(9.f)).Producer();
    producer.transform().SetEulerAngles({0.f, 130.f, 0.f});
    Tick();
    const engine::Transform& label = producer.RemainingToysLabel().transform();
    // Forward pointing down with up along +z means the text reads from above. A label that simply
    // turned with the machine would have its up direction swung round by the 130 degrees.
    EXPECT_NEAR(glm::dot(label.Forward(), glm::vec3(0.f, -1.f, 0.f)), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(label.Up(), glm::vec3(0.f, 0.f, 1.f)), 1.f, 1e-4f);
}

TEST_F(Machines, TheBladesTurnAgainstEachOtherAllTheTime) {
    GrinderBehaviour& grinder = *MakeConveyor(Straight(9.f)).Grinder();
    const glm::quat left = grinder.LeftBlade().LocalRotation();
    // At one turn a second, a quarter of a second gives 90 degrees. The further second below makes
    // 450, which again shows as 90.
    TickSeconds(0.25);
    EXPECT_NEAR(AngleBetween(left, grinder.LeftBlade().LocalRotation()), 90.f, 3.f);
    TickSeconds(1.0); // a full turn later, still turning
    EXPECT_NEAR(AngleBetween(left, grinder.LeftBlade().LocalRotation()), 90.f, 3.f);
    const glm::vec3 leftAxis = glm::axis(glm::inverse(left) * grinder.LeftBlade().LocalRotation());
    // The right blade is measured from no rotation at all, so this relies on it starting unturned
    // in its parent.
    const glm::vec3 rightAxis = glm::axis(grinder.RightBlade().LocalRotation());
    EXPECT_NEAR(leftAxis.x, 1.f, 1e-3f);
    EXPECT_NEAR(rightAxis.x, -1.f, 1e-3f) << "the right blade turns the other way";
}

TEST_F(Machines, TheBladesQuickenAsTheToyNearestThemComesOnAndCalmWhenItGoes) {
    GrinderBehaviour& grinder = *MakeConveyor(Straight(9.f)).Grinder();
    // The speed doesn't rise in a straight line: from 18 degrees at 0.6 to 72 at 1.0 that would
    // give 45 at 0.8, not 31.5. The last row comes after the fastest one to show that the blades
    // slow down again.
    const struct {
        double nearest;
        float degreesIn50Ms; // once a second is 18 degrees in 0.05 s
    } cases[] = {{0.0, 18.f}, {0.6, 18.f}, {0.8, 31.5f}, {1.0, 72.f}, {0.3, 18.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearest);
        grinder.SenseNearestToy(c.nearest);
        // Taken after the new distance is sensed, so the turn made at the previous row's speed
        // doesn't count.
        const glm::quat before = grinder.LeftBlade().LocalRotation();
        TickSeconds(0.05);
        EXPECT_NEAR(AngleBetween(before, grinder.LeftBlade().LocalRotation()), c.degreesIn50Ms, 2.f);
    }
}

TEST_F(Machines, ADroppedToyFallsThroughBothGrindingPointsAtThriceTheChainSpeedAndBursts) {
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(9.f));
    conveyor.OnUpdate();
    GrinderBehaviour& grinder = *conveyor.Grinder();
    engine::GameObject& toyObject =
        engine::Instantiate(engine::Resources::Load<engine::Template>(content::ToyTemplatePath));
    ToyBehaviour& toy = *toyObject.GetComponent<ToyBehaviour>();
    toy.Initialize(ToyId::Duck, content::ToyBodyTemplatePath(ToyId::Duck), conveyor.Path(), 1.0,
                   ChainSpeedMode::Normal, false);
    // The toy 2 units before the first grinding point, which is 1.5 units before the second.
    const glm::vec3 first = toy.transform().Position() + glm::vec3(2.f, 0.f, 0.f);
    grinder.GrindingPosition1().SetPosition(first);
    // The second point lies straight below the first, so the toy has to turn a corner. Going
    // through both points is 2 + 1.5 = 3.5 units; a direct line would be just 2.5.
    grinder.GrindingPosition2().SetPosition(first + glm::vec3(0.f, -1.5f, 0.f));
    Chain().CurrentChainSpeed = 1.5f;

    grinder.DropToyInside(toy);
    EXPECT_FALSE(toy.OnConveyor());
    EXPECT_EQ(grinder.FallingToy(), &toy);
    const double dropped = Now();
    TickUntil([&] { return !grinder.IsGrinding(); }, 3.0);
    // Three times the chain speed is 3 * 1.5 = 4.5 units a second, so 3.5 units take about 0.78 s.
    // The slack is one and a half frames, because the end is noticed at a frame.
    EXPECT_NEAR(Now() - dropped, 3.5 / 4.5, 1.5 / 60.0);
    EXPECT_NEAR(glm::distance(toy.transform().Position(), grinder.GrindingPosition2().Position()), 0.f,
                1e-3f);
    EXPECT_FALSE(toy.Body()->IsShown()) << "the toy burst";
}

TEST_F(Machines, TheGrinderMeasuresThePolylineThroughItsPoints) {
    const std::vector<glm::vec3> points{{0.f, 0.f, 0.f}, {3.f, 4.f, 0.f}, {3.f, 4.f, 2.f}};
    // The segments are 5 (a 3-4-5 triangle) and 2 long. A single point has no segment and gives
    // zero.
    EXPECT_FLOAT_EQ(GrinderBehaviour::CalculatePathLength(points), 7.f);
    EXPECT_FLOAT_EQ(GrinderBehaviour::CalculatePathLength(std::span(points).first(1)), 0.f);
}

TEST_F(Machines, AHideBoxCoversItsToyUntilARevealLiftsItAwayForGood) {
    engine::GameObject& toy = engine::GameObject::Create("toy");
    toy.GetTransform().SetPosition({1.f, 0.9f, 4.f});
    HideBox& box = content::BuildHideBox(toy.GetTransform());
    // The box is destroyed at the end of the reveal, so the test watches it through a Ref, which
    // then reads as empty; a plain reference would dangle.
    const engine::Ref<engine::GameObject> boxObject = box.gameObject();
    box.Initialize();
    EXPECT_FALSE(boxObject->ActiveSelf());
    box.Hide();
    EXPECT_TRUE(box.IsCovering());

    box.Reveal(0.1f);
    // Covering ends as soon as the reveal is asked for, before the box has moved.
    EXPECT_FALSE(box.IsCovering());
    TickSeconds(0.08);
    EXPECT_FLOAT_EQ(boxObject->GetTransform().Position().y, 0.9f) << "the box waits before rising";
    TickSeconds(0.22);
    EXPECT_NEAR(boxObject->GetTransform().Position().y, 0.9f + HideBox::RevealRise, 0.05f);
    TickSeconds(0.25);
    EXPECT_TRUE(boxObject.IsEmpty()) << "gone half a second after the reveal began";
}

TEST_F(Machines, AClawBumpWobblesTheHideBoxAndItSettlesBack) {
    engine::GameObject& toy = engine::GameObject::Create("toy");
    HideBox& box = content::BuildHideBox(toy.GetTransform());
    box.Hide();
    // The box starts 30 degrees off so that the next check can show the bump resetting it first.
    // Without that reset, a bump during a wobble would settle at a crooked angle.
    box.transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    box.DoOnHitByClaw();
    EXPECT_EQ(box.transform().LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    TickSeconds(0.05);
    EXPECT_GT(AngleBetween(box.transform().LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 1.f);
    TickSeconds(0.3);
    EXPECT_LT(AngleBetween(box.transform().LocalRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)), 0.01f);
    EXPECT_TRUE(box.IsCovering());
}

} // namespace
} // namespace clawline::game
