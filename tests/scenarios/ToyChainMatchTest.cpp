#include "ChainPlayFixture.hpp"

namespace clawline::game {
namespace {

using enum ToyId;
using Chains = std::vector<std::vector<ToyId>>;

// Toys at the front of the chain that can still match among themselves, so that the level is not won (and
// everything packed) while a test looks at the chain.
const std::vector<ToyId> Keeper{Strawberry, Strawberry, Radio, Strawberry};
constexpr std::size_t K = 4;

std::vector<ToyId> Kept(std::vector<ToyId> toys) {
    toys.insert(toys.begin(), Keeper.begin(), Keeper.end());
    return toys;
}

class ChainMatches : public ChainPlayFixture {};

struct ReleaseCase {
    const char* name;
    std::vector<ToyId> balls; // front-most first
    std::size_t grabbed;      // index of a toy of the run the claw takes
    std::size_t target;       // index of the toy it drops on, counted after the grab
    bool inFront;
    Chains after;
    int packed;
};

class ReleaseRules : public ChainPlayFixture, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseRules, ARunMatchesOnlyWhenAToyOfTheChainJoinsTheReleasedOnes) {
    const ReleaseCase& c = GetParam();
    Play(c.balls, 0.5f);
    SpawnEverything();
    ToyBehaviour& grabbed = ToyAt(0, c.grabbed);
    ToyList held = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(grabbed);
    Chain().AddToysOnToys(ToyAt(0, c.target), held, c.inFront);
    FinishTheAction();
    TickSeconds(0.5); // the pull-back's merge, if any
    EXPECT_EQ(Kinds(), c.after);
    int matched = 0;
    for (const auto& toy : held) {
        matched += toy->Matched() ? 1 : 0;
    }
    EXPECT_EQ(matched, c.packed == 0 ? 0 : static_cast<int>(held.size()));
    EXPECT_FALSE(Chain().ActionInPlace);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseRules,
                         testing::Values(
                             // one Duck beside two: a run of three, at least max(3, 2)
                             ReleaseCase{"OneNextToTwoMatches",
                                         Kept({Rocket, Duck, Duck, Piggy, Duck}),
                                         K + 4,
                                         K + 2,
                                         false,
                                         {Kept({Rocket, Piggy})},
                                         3},
                             // two Ducks beside one: a run of three, at least max(3, 3)
                             ReleaseCase{"TwoNextToOneMatches",
                                         Kept({Rocket, Duck, Piggy, Duck, Duck}),
                                         K + 3,
                                         K + 1,
                                         false,
                                         {Kept({Rocket, Piggy})},
                                         3},
                             // three Ducks alone need a fourth from the chain
                             ReleaseCase{"ThreeAloneDoNotMatch",
                                         Kept({Rocket, Piggy, Duck, Duck, Duck}),
                                         K + 2,
                                         K + 0,
                                         true,
                                         {Kept({Duck, Duck, Duck, Rocket, Piggy})},
                                         0}),
                         [](const testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST_F(ChainMatches, TheSplitChainIsPulledBackAndEqualToysAtTheJunctionMatchAgainAsACombo) {
    // Piggies in the middle; once they go, three Rockets meet at the junction.
    Play(Kept({Duck, Rocket, Rocket, Piggy, Piggy, Rocket, Octopus, Piggy}), 0.5f);
    std::vector<int> combos;
    engine::Subscription heard = Chain().ComboUpdated.Subscribe(
        [&](glm::vec3, int count, bool isCombo) { combos.push_back(isCombo ? count : -count); });
    SpawnEverything();
    Move(ToyAt(0, K + 7), ToyAt(0, K + 4), false);
    ASSERT_TRUE(Chain().ActionInPlace);
    TickUntil([&] { return Chain().ToyChains().size() == 2; }, 2.0);
    ASSERT_EQ(Kinds(), (Chains{{Rocket, Octopus}, Kept({Duck, Rocket, Rocket})}))
        << "the Piggies went to the box";
    ToyBehaviour& lastOfFront = *ChainAt(1).BehindMostToy();
    const double before = lastOfFront.PathPositionInPercentage();
    Tick(2);
    EXPECT_LT(lastOfFront.PathPositionInPercentage(), before) << "the front part slides back";
    FinishTheAction();
    TickSeconds(0.5);
    EXPECT_EQ(Kinds(), (Chains{Kept({Duck, Octopus})}));
    EXPECT_EQ(combos, std::vector<int>{2});
    EXPECT_EQ(Chain().ComboCount(), 2);
}

TEST_F(ChainMatches, APullBackThatCannotMeetTheChainBehindEndsAtTheProducer) {
    // The front part's last toy stands still, as it did once the chain's list no longer said where its toys
    // were: the rest slides back to the producer and never meets the chain behind. The action ends there
    // instead of holding the line stopped for good.
    Play(Kept({Duck, Rocket, Rocket, Piggy, Piggy, Rocket, Octopus, Piggy}), 0.5f);
    SpawnEverything();
    Move(ToyAt(0, K + 7), ToyAt(0, K + 4), false);
    TickUntil([&] { return Chain().ToyChains().size() == 2; }, 2.0);
    ZumaChainBehaviour& front = ChainAt(1);
    front.BehindMostToy()->SetToyToFollow(nullptr);
    FinishTheAction();
    ASSERT_FALSE(Chain().ActionInPlace);
    EXPECT_EQ(front.FrontMostToy()->PathPositionInPercentage(), 0.0) << "the pull went as far as it could";
    EXPECT_EQ(front.CurrentSpeed(), 0.f) << "and stopped there";
    EXPECT_NE(Chain().CurrentChainSpeedMode(), ChainSpeedMode::Stopped) << "the line runs again";
}

TEST_F(ChainMatches, AMatchLongAfterThePreviousOneStartsANewCombo) {
    Play(Kept({Rocket, Duck, Duck, Piggy, Octopus, Octopus, Piggy, Duck, Octopus}), 0.5f);
    int comboEvents = 0;
    engine::Subscription heard = Chain().ComboUpdated.Subscribe([&](glm::vec3, int, bool) { ++comboEvents; });
    SpawnEverything();
    Move(ToyAt(0, K + 7), ToyAt(0, K + 2), false); // Ducks match
    FinishTheAction();
    TickSeconds(3.0);
    Move(ToyAt(0, K + 5), ToyAt(0, K + 3), false); // the Octopus joins the two: a match 3 s later
    FinishTheAction();
    EXPECT_EQ(comboEvents, 0);
    EXPECT_EQ(Chain().ComboCount(), 1);
}

TEST_F(ChainMatches, HiddenToysBesideAMatchAreUncoveredFromTheJunction) {
    // The first two toys start hidden (the first interval hides the run at position 0).
    Play({Rocket, Rocket, Piggy, Piggy, Duck, Piggy}, 0.5f, {0});
    SpawnEverything();
    ASSERT_TRUE(ToyAt(0, 0).IsHidden());
    ASSERT_TRUE(ToyAt(0, 1).IsHidden());
    Move(ToyAt(0, 5), ToyAt(0, 3), false);
    TickUntil([&] { return Chain().ToyChains().size() == 2; }, 2.0);
    const ZumaChainBehaviour& front = ChainAt(1);
    ASSERT_EQ(front.ChainLength(), 2);
    EXPECT_FALSE(front.Toys()[0]->IsHidden());
    EXPECT_FALSE(front.Toys()[1]->IsHidden());
    EXPECT_FALSE(ChainAt(0).Toys()[0]->IsHidden()) << "the Duck was never hidden";
}

struct WinCase {
    const char* name;
    std::vector<ToyId> balls;
    bool won;
};

class WinCheck : public ChainPlayFixture, public testing::WithParamInterface<WinCase> {};

TEST_P(WinCheck, TheLevelIsWonOnceNoMatchIsPossibleAndNothingIsLeftToSpawn) {
    Play(GetParam().balls, 0.5f);
    SpawnEverything();
    Tick(2);
    EXPECT_EQ(Chain().WinConditionSatisfied, GetParam().won);
    if (GetParam().won) {
        for (const auto& chain : Chain().ToyChains()) {
            EXPECT_EQ(chain->ChainLength(), 0) << "everything was packed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinCheck,
    testing::Values(WinCase{"DuckRocketDuckRocketIsWon", {Duck, Rocket, Duck, Rocket}, true},
                    WinCase{"DuckDuckRocketDuckGoesOn", {Duck, Duck, Rocket, Duck}, false}),
    [](const testing::TestParamInfo<WinCase>& info) { return info.param.name; });

TEST_F(ChainMatches, AnEmptyLevelIsWonOnTheFirstFrame) {
    Play({}, 0.5f);
    Tick(); // the scene's systems hear their first frame
    EXPECT_TRUE(Chain().WinConditionSatisfied);
}

TEST_F(ChainMatches, ALevelWhoseToysAreAllMatchedIsWon) {
    Play({Duck, Duck, Rocket, Duck}, 0.5f);
    std::vector<bool> results;
    engine::Subscription completed = LevelManager::Instance()->LevelBehaviour()->Completed.Subscribe(
        [&](bool won) { results.push_back(won); });
    SpawnEverything();
    Move(ToyAt(0, 3), ToyAt(0, 1), false);
    FinishTheAction();
    TickUntil([&] { return Chain().WinConditionSatisfied; }, 3.0);
    ASSERT_TRUE(Chain().WinConditionSatisfied) << "the lone Rocket cannot match";
    TickUntil([&] { return !results.empty(); }, 5.0);
    EXPECT_EQ(results, std::vector<bool>{true});
}

} // namespace
} // namespace clawline::game
