/*
 * Checks how a conveyor made from its template turns path points into a spline, lays arrows along
 * it and passes speed changes on to its machines. Making the conveyor sets the spline, but the
 * length, the arrows and the places of the machines come with the first OnUpdate. After that
 * OnUpdate advances and recycles arrows, while DoLateUpdate spaces the followers. The arrow list
 * runs from the back of the belt to the front, so its last entry is the front arrow, the one that
 * carries the speed.
 */
#include "ConveyorRun.hpp"

#include "game/runtime/GameConfiguration.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/toychain/ConveyorArrow.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"

namespace clawline::game {
namespace {

using Conveyor = ConveyorRun;

// Keeps the order of the arrow list, so the last fraction belongs to the front arrow.
std::vector<double> Fractions(const ZumaPathBehaviour& conveyor) {
    std::vector<double> fractions;
    for (const auto& arrow : conveyor.ConveyorArrows()) {
        fractions.push_back(arrow->PathPositionInPercentage());
    }
    return fractions;
}

// The size check leaves this helper at once on a mismatch, which keeps the loop from reading past
// the end of the shorter list. It does not end the calling test.
void ExpectFractions(const ZumaPathBehaviour& conveyor, const std::vector<double>& expected) {
    const std::vector<double> actual = Fractions(conveyor);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "arrow " << i;
    }
}

TEST_F(Conveyor, ALayoutBecomesTheSplineTheBeltColourAndTheMachinesAtBothEnds) {
    const ConveyorData& layout =
        GameConfiguration::Instance()->ZumaSystemConfiguration().GetConveyorDataOrDefault(
            ConveyorId::Conveyor3);
    ZumaPathBehaviour& conveyor = MakeConveyor(layout.PathPoints);

    ASSERT_EQ(conveyor.Path().PointCount(), layout.PathPoints.size());
    for (std::size_t i = 0; i < layout.PathPoints.size(); ++i) {
        EXPECT_EQ(conveyor.Path().PointPosition(i), layout.PathPoints[i].Position);
        EXPECT_EQ(conveyor.Path().PointHandleOut(i), layout.PathPoints[i].Tangent2);
        EXPECT_EQ(conveyor.Path().Point(i).mode, engine::TangentMode::SmoothMirrored);
    }
    EXPECT_EQ(conveyor.Belt().GetMaterial().BaseColor(),
              EnvironmentSystemManager::CurrentEnvironment().ConveyorColor);
    ASSERT_NE(conveyor.Producer(), nullptr);
    ASSERT_NE(conveyor.Grinder(), nullptr);
    EXPECT_TRUE(conveyor.Producer()->transform().IsChildOf(conveyor.transform()));
    // The path is not built yet, so a length read here is 0 and must not be used as a divisor.
    EXPECT_FALSE(conveyor.PathBuildCompleted());
    EXPECT_EQ(conveyor.PathLength(), 0.f);

    conveyor.OnUpdate();
    EXPECT_TRUE(conveyor.PathBuildCompleted());
    EXPECT_NEAR(conveyor.PathLength(), conveyor.Path().Length(), 1e-4);
    // The cast drops the fraction: a length of 9 gives 4 + 1 = 5 arrows, the extra one standing at
    // the very end.
    EXPECT_EQ(conveyor.ConveyorArrows().size(), static_cast<std::size_t>(conveyor.PathLength() / 2.f) + 1);
    const glm::vec3 start = layout.PathPoints.front().Position;
    EXPECT_EQ(conveyor.Producer()->transform().Position(), start);
    // Tangent2 is a point on the belt's scale and not a direction, so the start is subtracted
    // before normalizing.
    const glm::vec3 outward = glm::normalize(layout.PathPoints.front().Tangent2 - start);
    EXPECT_NEAR(glm::dot(conveyor.Producer()->transform().Forward(), outward), 1.f, 1e-4f);
    EXPECT_EQ(conveyor.Grinder()->transform().Position(), layout.PathPoints.back().Position);
    const auto& arrow = *conveyor.ConveyorArrows().front();
    EXPECT_EQ(arrow.gameObject().GetComponentInChildren<engine::MeshRenderer>()->GetMaterial().BaseColor(),
              EnvironmentSystemManager::CurrentEnvironment().ConveyorColor);
}

TEST_F(Conveyor, ANineUnitBeltGetsFiveArrowsTwoUnitsApartThatThenRunOneToyApart) {
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(9.f));
    conveyor.OnUpdate();
    // The layout counts back from the end in steps of two units: 9, 7, 5, 3 and 1, here divided by
    // the length of 9.
    ExpectFractions(conveyor, {1.0 / 9.0, 3.0 / 9.0, 5.0 / 9.0, 7.0 / 9.0, 1.0});
    EXPECT_EQ(conveyor.ConveyorArrows().back()->ArrowToFollow(), nullptr);
    // One unit as a fraction of the belt, 1/9. It has to come after the first OnUpdate, because
    // the length is 0 before that.
    Chain().InterBallDistanceInPercentage = 1.0 / conveyor.PathLength();
    conveyor.DoLateUpdate(); // the path's after-update step, once a frame, front arrow first
    // The front arrow stays at 1 and the others close up behind it, so the rearmost jumps from 1/9
    // to 1 - 4/9 = 5/9.
    ExpectFractions(conveyor, {5.0 / 9.0, 6.0 / 9.0, 7.0 / 9.0, 8.0 / 9.0, 1.0});
    // With no speed set, a second pass must change nothing: the spacing is computed from the arrow
    // in front and does not add up over frames.
    conveyor.DoLateUpdate();
    ExpectFractions(conveyor, {5.0 / 9.0, 6.0 / 9.0, 7.0 / 9.0, 8.0 / 9.0, 1.0});
}

TEST_F(Conveyor, TheFrontArrowGoesToTheBackAndItsFollowerTakesTheSpeed) {
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(9.f));
    conveyor.OnUpdate();
    Chain().InterBallDistanceInPercentage = 1.0 / conveyor.PathLength();
    // Both arrows are held by their own references, because the update below reorders the list and
    // the indices no longer name the same arrows.
    const engine::Ref<ConveyorArrow> front = conveyor.ConveyorArrows().back();
    const engine::Ref<ConveyorArrow> next = conveyor.ConveyorArrows()[3];
    conveyor.OnSpeedModeUpdated(ChainSpeedMode::Normal, 1.5f);
    // The front arrow already stands at fraction 1, so this one update sends it to the start and
    // hands its 1.5 to the arrow behind it.
    conveyor.OnUpdate();
    ASSERT_EQ(conveyor.ConveyorArrows().front(), front);
    EXPECT_EQ(front->PathPositionInPercentage(), 0.0);
    EXPECT_EQ(front->Speed(), 0.f);
    EXPECT_EQ(conveyor.ConveyorArrows().back(), next);
    EXPECT_EQ(next->ArrowToFollow(), nullptr);
    EXPECT_EQ(next->Speed(), 1.5f);
}

TEST_F(Conveyor, TheArrowTrainMovesWithTheSpeedModeAndTheProducerWorksAlong) {
    const struct {
        ChainSpeedMode mode;
        float speed;
        bool smokeAndShake;
        bool pulling;
    } cases[] = {
        {ChainSpeedMode::Initial, 3.f, true, true},
        {ChainSpeedMode::Fast, 2.f, true, true},
        {ChainSpeedMode::Normal, 1.f, false, true},
        {ChainSpeedMode::Stopped, 0.f, false, false},
    };
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(30.f));
    conveyor.OnUpdate();
    Chain().InterBallDistanceInPercentage = 1.0 / conveyor.PathLength();
    conveyor.OnUpdate(); // the arrow laid out at the very end goes to the back first
    // The cases share one conveyor and run in this order, so Normal also shows that the smoke and
    // shaking begun by Fast come to an end.
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        conveyor.OnSpeedModeUpdated(c.mode, c.speed);
        ConveyorArrow& front = *conveyor.ConveyorArrows().back();
        front.SetPercentWisePathPosition(0.5); // well short of the grinder, so it stays the front arrow
        const double before = front.PathPositionInPercentage();
        for (int frame = 0; frame < 30; ++frame) {
            Tick();
            conveyor.OnUpdate();
            conveyor.DoLateUpdate();
        }
        // The gain in fraction times the length gives units. Thirty frames are half a second, so
        // speed 3 covers 1.5 units, and the tolerance of 0.05 is one frame at that speed.
        EXPECT_NEAR((front.PathPositionInPercentage() - before) * conveyor.PathLength(), c.speed * 0.5, 0.05);
        for (std::size_t i = 0; i + 1 < conveyor.ConveyorArrows().size(); ++i) {
            EXPECT_EQ(conveyor.ConveyorArrows()[i]->Speed(), 0.f) << "only the front arrow has a speed";
        }
        const std::vector<double> fractions = Fractions(conveyor);
        EXPECT_NEAR(fractions[fractions.size() - 1] - fractions[fractions.size() - 2],
                    Chain().InterBallDistanceInPercentage, 1e-9);
        const ToyProducerBehaviour& producer = *conveyor.Producer();
        EXPECT_EQ(producer.IsSmoking(), c.smokeAndShake);
        EXPECT_EQ(producer.IsVibrating(), c.smokeAndShake);
        EXPECT_EQ(producer.IsPullingString(), c.pulling);
    }
}

TEST_F(Conveyor, ABeltTooShortToRideStaysUnbuilt) {
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(0.5f));
    // Several updates show that the build is refused every time and not merely put off by a frame.
    for (int frame = 0; frame < 3; ++frame) {
        conveyor.OnUpdate();
    }
    EXPECT_FALSE(conveyor.PathBuildCompleted());
    EXPECT_TRUE(conveyor.ConveyorArrows().empty());
    // The belt would start at x = -0.25, z = 5, so a zero local position shows that the producer
    // was never moved there.
    EXPECT_EQ(conveyor.Producer()->transform().LocalPosition(), glm::vec3(0.f));
}

TEST_F(Conveyor, TheProducerShowsTheToysLeftToSpawn) {
    ZumaPathBehaviour& conveyor = MakeConveyor(Straight(9.f));
    // No OnUpdate has run, so the count has to work before the belt is built.
    conveyor.UpdateRemainingToys(42);
    EXPECT_EQ(conveyor.Producer()->RemainingToysText(), "42");
    conveyor.UpdateRemainingToys(0);
    EXPECT_EQ(conveyor.Producer()->RemainingToysText(), "0");
}

} // namespace
} // namespace clawline::game
