#include "ChainPlayFixture.hpp"

#include "engine/core/Errors.hpp"

namespace clawline::game {
namespace {

using enum ToyId;

class ChainManagerPlay : public ChainPlayFixture {
protected:
    static float FlashOf(const ToyBehaviour& toy) {
        return toy.Body()->BodyRenderers().front()->GetMaterial().FlashAmount();
    }
};

TEST_F(ChainManagerPlay, ToysSpawnOneByOneExactlyOneToyLengthApartAndStartHiddenFromTheBuffer) {
    Play({Duck, Duck, Rocket, Duck, Duck, Duck}, 0.5f, {40});
    EXPECT_EQ(Chain().HiddenStatusBuffer(), (std::vector<bool>{false, false, true, false, false, false}));
    Tick(); // the scene's systems hear their first frame
    ASSERT_EQ(ChainAt(0).ChainLength(), 1) << "one toy on the first frame";
    EXPECT_EQ(ToyAt(0, 0).gameObject().Name(), "Ball_0");
    TickUntil([&] { return ChainAt(0).ChainLength() == 2; }, 1.0);
    const double spacing = Chain().InterBallDistanceInPercentage;
    ASSERT_GT(spacing, 0.0);
    EXPECT_NEAR(ToyAt(0, 0).PathPositionInPercentage() - ToyAt(0, 1).PathPositionInPercentage(), spacing,
                1e-9);
    SpawnEverything();
    ASSERT_EQ(Chain().ToyChains().size(), 1u);
    std::vector<bool> hidden;
    for (const auto& toy : ChainAt(0).Toys()) {
        hidden.push_back(toy->IsHidden());
    }
    EXPECT_EQ(hidden, Chain().HiddenStatusBuffer());
    EXPECT_EQ(ChainAt(0).BehindMostToy()->gameObject().Name(), "Ball_5");
}

TEST_F(ChainManagerPlay, TheChainRushesInUntilTheThresholdThenRunsAtTheLevelsSpeed) {
    Play({Duck, Duck, Rocket, Duck}, 0.5f);
    int positioned = 0;
    engine::Subscription heard = Chain().LineInitialPositioningCompleted.Subscribe([&] { ++positioned; });
    EXPECT_EQ(Chain().CurrentChainSpeedMode(), ChainSpeedMode::Initial);
    EXPECT_FLOAT_EQ(Chain().CurrentChainSpeed, ZumaSystemConfiguration::InitialChainFlowSpeed);
    TickUntil([&] { return Chain().CurrentChainSpeedMode() == ChainSpeedMode::Normal; }, 3.0);
    EXPECT_FLOAT_EQ(Chain().CurrentChainSpeed, 0.5f);
    EXPECT_FLOAT_EQ(ChainAt(0).FrontMostToy()->FollowSpeed(), 0.5f);
    const double threshold = GameConfiguration::Instance()
                                 ->ZumaSystemConfiguration()
                                 .ConveyorTypes()
                                 .front()
                                 .ThresholdForSlowingChainDown;
    EXPECT_GT(ChainAt(0).FrontMostToy()->PathPositionInPercentage(), threshold);
    TickSeconds(0.5);
    EXPECT_EQ(positioned, 1) << "once per level";
}

TEST_F(ChainManagerPlay, AnInsertionStopsTheChainAndTheEndOfTheActionSetsItsPace) {
    Play({Rocket, Duck, Piggy, Duck, Duck, Duck}, 0.5f);
    SpawnEverything();
    // Three Ducks beside the Rocket: no Duck of the chain touches them, so they do not match.
    Move(ToyAt(0, 3), ToyAt(0, 0), true);
    EXPECT_TRUE(Chain().ActionInPlace);
    EXPECT_EQ(Chain().CurrentChainSpeedMode(), ChainSpeedMode::Stopped);
    EXPECT_FLOAT_EQ(Chain().CurrentChainSpeed, 0.f);
    FinishTheAction();
    EXPECT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Duck, Duck, Duck, Rocket, Duck, Piggy}}));
    // The front is far past five toy lengths from the start: the normal pace.
    EXPECT_EQ(Chain().CurrentChainSpeedMode(), ChainSpeedMode::Normal);
    EXPECT_EQ(Chain().ComboCount(), 0);
}

TEST_F(ChainManagerPlay, AGrabThatEmptiesTheMainChainLeavesANewEmptyOneThatRunsFast) {
    Play({Duck, Duck, Rocket, Duck}, 0.5f);
    Tick();
    ASSERT_EQ(ChainAt(0).ChainLength(), 1);
    ToyList held = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(ToyAt(0, 0));
    EXPECT_EQ(held.size(), 1u);
    EXPECT_FALSE(Chain().ActionInPlace) << "a grab is no action";
    ASSERT_EQ(Chain().ToyChains().size(), 1u);
    EXPECT_EQ(ChainAt(0).ChainLength(), 0);
    EXPECT_EQ(Chain().MainChain(), &ChainAt(0));
    EXPECT_EQ(Chain().CurrentChainSpeedMode(), ChainSpeedMode::Fast);
    Tick();
    EXPECT_EQ(ChainAt(0).ChainLength(), 1) << "the next toy joins the new main chain";
}

TEST_F(ChainManagerPlay, WithNothingLeftToSpawnTheChainAheadLeadsOnceTheMainChainIsTaken) {
    // The Rockets ahead can still match, so the level goes on once the toys behind them are taken.
    Play({Rocket, Rocket, Duck, Rocket, Piggy, Duck, Duck}, 0.5f);
    SpawnEverything();
    ToyList piggy = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(ToyAt(0, 4));
    ASSERT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Duck, Duck}, {Rocket, Rocket, Duck, Rocket}}));
    // Taking the Ducks before they catch up leaves no toy to push the line but the chain ahead.
    ToyList ducks = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(ToyAt(0, 0));
    ASSERT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Rocket, Rocket, Duck, Rocket}}));
    EXPECT_EQ(Chain().MainChain(), &ChainAt(0));
    const double before = ToyAt(0, 0).PathPositionInPercentage();
    TickSeconds(1.0);
    EXPECT_GT(ToyAt(0, 0).PathPositionInPercentage(), before) << "the line still runs toward the grinder";
}

TEST_F(ChainManagerPlay, TheToyNearestTheGrinderFlashesFromNinetyPercent) {
    Play({Duck, Duck, Rocket, Duck}, 12.f);
    SpawnEverything();
    ToyBehaviour& front = *ChainAt(0).FrontMostToy();
    TickUntil([&] { return front.PathPositionInPercentage() >= 0.9; }, 10.0);
    EXPECT_EQ(FlashOf(front), 0.f) << "not before ninety percent";
    TickSeconds(0.3);
    EXPECT_GT(FlashOf(front), 0.f) << "the flash tints the toy";
}

TEST_F(ChainManagerPlay, TheFirstToyPastTheEndFallsIntoTheGrinderAndTheLevelIsLost) {
    // Once the first Duck is gone the others can still match: the level is not won instead.
    Play({Duck, Duck, Rocket, Duck, Duck}, 20.f);
    std::vector<bool> results;
    engine::Subscription completed = LevelManager::Instance()->LevelBehaviour()->Completed.Subscribe(
        [&](bool won) { results.push_back(won); });
    SpawnEverything();
    ToyBehaviour& front = *ChainAt(0).FrontMostToy();
    double lastOnTheBelt = 0.0; // where the toy stood in the frame before it fell
    TickUntil(
        [&] {
            if (!Chain().ABallHasReachedTheEnd) {
                lastOnTheBelt = front.PathPositionInPercentage();
            }
            return Chain().ABallHasReachedTheEnd;
        },
        10.0);
    ASSERT_TRUE(Chain().ABallHasReachedTheEnd);
    EXPECT_GT(lastOnTheBelt, 0.99) << "a toy falls only at the very end of the belt, never short of it";
    const double reached = engine.GetClock().time;
    EXPECT_EQ(ChainAt(0).TryToGetIndexOfBall(front), -1) << "taken off its chain";
    EXPECT_EQ(Chain().ZumaPath()->Grinder()->FallingToy(), &front);
    EXPECT_FALSE(front.OnConveyor());
    TickUntil([&] { return !results.empty(); }, 5.0);
    ASSERT_EQ(results, std::vector<bool>{false});
    EXPECT_NEAR(engine.GetClock().time - reached, 2.5, 3.0 / 60.0);
}

TEST_F(ChainManagerPlay, AnUnknownSpeedModeIsRefused) {
    Play({Duck}, 0.5f);
    EXPECT_THROW(Chain().UpdateMainChainSpeedModeTo(static_cast<ChainSpeedMode>(7)),
                 engine::ArgumentOutOfRangeException);
}

TEST_F(ChainManagerPlay, GrabbingOrReleasingOnAToyOfNoChainIsAnError) {
    Play({Duck, Duck, Rocket, Duck}, 0.5f);
    SpawnEverything();
    ToyBehaviour& rocket = ToyAt(0, 2);
    ToyList held = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(rocket);
    EXPECT_THROW(Chain().GetBallAndItsSameTypeOfAvailableNeighbours(rocket),
                 engine::InvalidOperationException);
    EXPECT_THROW(Chain().AddToysOnToys(rocket, held, true), engine::InvalidOperationException);
}

// The chain in front came within a toy length of the main chain just as toys were released at the main
// chain's front: merging at once left the released toys, which had no toy ahead, at the head of the merged
// chain behind the toys they should follow, and the line stood still for good.
TEST_F(ChainManagerPlay, ToysReleasedAtTheFrontOfAChainLandBeforeItTakesInTheChainAhead) {
    // The Ducks keep a match possible, so the level is not packed up and won while the test plays.
    Play({Rocket, Duck, Duck, Piggy, Duck}, 0.5f);
    SpawnEverything();
    ToyList held = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(ToyAt(0, 3));
    ASSERT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Duck}, {Rocket, Duck, Duck}}));
    Chain().AddToysOnToys(ToyAt(0, 0), held, true);
    // The chain ahead slides to within half a toy length of the main chain's front.
    const double spacing = Chain().InterBallDistanceInPercentage;
    ToyAt(1, 0).SetPercentWisePathPosition(ToyAt(0, 0).PathPositionInPercentage() + 2.5 * spacing);
    FinishTheAction();
    Tick();
    ASSERT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Rocket, Duck, Duck, Piggy, Duck}}));
    const ToyList& toys = ChainAt(0).Toys();
    for (std::size_t i = 1; i < toys.size(); ++i) {
        EXPECT_NEAR(toys[i - 1]->PathPositionInPercentage() - toys[i]->PathPositionInPercentage(), spacing,
                    spacing * 0.05)
            << "toy " << i << " rides one toy length behind the toy ahead";
        EXPECT_EQ(toys[i]->ToyToFollow(), toys[i - 1].Get()) << "toy " << i;
    }
}

// A Piggy released at the front of the chain ahead, which the chain behind swallows while the Piggy is still
// flying: it lands on the chain that swallowed it, and the action ends.
TEST_F(ChainManagerPlay, ToysReleasedOntoAChainThatIsSwallowedMidFlightLandAndTheActionEnds) {
    // Three Ducks keep a match possible, so the level is not packed up and won while the test plays.
    Play({Rocket, Duck, Piggy, Octopus, Duck, Duck}, 0.5f);
    SpawnEverything();
    ToyList held = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(ToyAt(0, 2));
    ASSERT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Octopus, Duck, Duck}, {Rocket, Duck}}));
    Chain().AddToysOnToys(ToyAt(1, 0), held, true);
    // The chain behind closes up to within half a toy length of the chain ahead.
    const double spacing = Chain().InterBallDistanceInPercentage;
    ToyAt(0, 0).SetPercentWisePathPosition(ChainAt(1).BehindMostToy()->PathPositionInPercentage() -
                                           0.5 * spacing);
    Tick();
    ASSERT_EQ(Chain().ToyChains().size(), 1u) << "the chain behind took in the chain ahead";
    ASSERT_TRUE(held.front()->IsBeingAdded()) << "while the Piggy was still flying";
    FinishTheAction();
    EXPECT_FALSE(Chain().ActionInPlace);
    EXPECT_EQ(Kinds(), (std::vector<std::vector<ToyId>>{{Piggy, Rocket, Duck, Octopus, Duck, Duck}}));
    EXPECT_FALSE(held.front()->IsBeingAdded());
}

} // namespace
} // namespace clawline::game
