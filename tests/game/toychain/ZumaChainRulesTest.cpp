/*
 * Checks three rules on plain values, with no chain objects behind them: which toys of a list are
 * hidden, whether a match is still possible, and how combos count. The first two run over tables
 * whose case names become the test names. The combo counter keeps state between calls, so its
 * calls form one timeline.
 */
#include "game/toychain/ZumaChainRules.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace clawline::game {
namespace {

using enum ToyId;

std::vector<int> HiddenPositions(const std::vector<bool>& buffer) {
    std::vector<int> positions;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (buffer[i]) {
            positions.push_back(static_cast<int>(i));
        }
    }
    return positions;
}

struct HiddenCase {
    const char* name;
    std::vector<ToyId> balls;
    std::vector<int> intervals;
    std::vector<int> hidden;
};

class HiddenStatusBuffer : public testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenStatusBuffer, HidesTheRunAtTheFirstPositionPastEachInterval) {
    const HiddenCase& c = GetParam();
    const std::vector<bool> buffer = BuildHiddenStatusBuffer(c.balls, c.intervals);
    ASSERT_EQ(buffer.size(), c.balls.size());
    EXPECT_EQ(HiddenPositions(buffer), c.hidden);
}

const std::vector<ToyId> SixToys{Duck, Duck, Rocket, Duck, Duck, Duck};
// No two neighbours are equal, so every run is one toy long and a hidden position takes no other
// with it.
const std::vector<ToyId> TenToys{Duck, Rocket, Piggy, Duck, Rocket, Piggy, Duck, Rocket, Piggy, Duck};

// The percentages fit index / (count - 1): among six toys position 2 is 2 / 5 = 40 %, among ten
// position 1 is 1 / 9 = 11.1 %. The last toy is at 100 %, so 101 is past the end, and a single toy
// has no percentage at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenStatusBuffer,
    testing::Values(
        // position 2 is exactly 40 %: the Rocket alone, its neighbours are Ducks
        HiddenCase{"FortyHidesTheRocketAlone", SixToys, {40}, {2}},
        // position 3 (60 %) is the first at or past 50: its run of Ducks to the end goes with it
        HiddenCase{"FiftyHidesTheLastRunOfDucks", SixToys, {50}, {3, 4, 5}},
        // 11.1 % and 22.2 %: one interval per position
        HiddenCase{"TwoEqualIntervalsHideTwoPositions", TenToys, {10, 10}, {1, 2}},
        // the run reaches back as well as forward
        HiddenCase{"TheRunReachesBack", {Rocket, Duck, Duck, Duck, Rocket}, {50}, {1, 2, 3}},
        HiddenCase{"NoIntervalsHideNothing", SixToys, {}, {}},
        HiddenCase{"ASingleToyIsNeverHidden", {Duck}, {0}, {}}, HiddenCase{"NoToys", {}, {10}, {}},
        HiddenCase{"AnIntervalPastTheEndHidesNothing", SixToys, {101}, {}},
        // the walk stops once the intervals are used up: 0 hides position 0 only
        HiddenCase{"ZeroHidesTheFirstRun", {Duck, Duck, Rocket, Piggy}, {0}, {0, 1}}),
    [](const testing::TestParamInfo<HiddenCase>& info) { return info.param.name; });

struct TallyCase {
    const char* name;
    std::vector<std::vector<ToyId>> chains; // each front-most first
    bool possible;
};

// Counts runs as the win check does: consecutive equal toys of one chain make one run.
ToyRunTally TallyOf(const std::vector<std::vector<ToyId>>& chains) {
    ToyRunTally tally;
    for (const auto& chain : chains) {
        // The header has no step because the body moves i to the end of the run. The inner loop
        // accepts chain[i] itself first, so each pass moves on by at least one toy.
        for (std::size_t i = 0; i < chain.size();) {
            std::size_t end = i;
            while (end < chain.size() && chain[end] == chain[i]) {
                ++end;
            }
            tally.AddRun(chain[i], static_cast<int>(end - i));
            i = end;
        }
    }
    return tally;
}

class MatchStillPossible : public testing::TestWithParam<TallyCase> {};

TEST_P(MatchStillPossible, NeedsTwoRunsOfAKindWithThreeToysBetweenThem) {
    EXPECT_EQ(TallyOf(GetParam().chains).AMatchIsStillPossible(), GetParam().possible);
}

// Both conditions matter: Duck, Rocket, Duck, Rocket has two runs of Ducks but only two Ducks, and
// four Ducks in a row are enough toys but a single run. Duck, Duck, Rocket, Duck has two runs and
// three Ducks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchStillPossible,
    testing::Values(TallyCase{"DuckRocketDuckRocketIsOver", {{Duck, Rocket, Duck, Rocket}}, false},
                    TallyCase{"DuckDuckRocketDuckGoesOn", {{Duck, Duck, Rocket, Duck}}, true},
                    TallyCase{"NothingLeft", {}, false},
                    TallyCase{"OneLongRunAloneCannotMatch", {{Duck, Duck, Duck, Duck}}, false},
                    TallyCase{"ThreeSingleDucksCanStillMeet", {{Duck, Rocket, Duck, Rocket, Duck}}, true},
                    TallyCase{"RunsInDifferentChainsCount", {{Duck, Duck}, {Rocket, Duck}}, true},
                    TallyCase{"TheEndOfAChainEndsARun", {{Rocket, Duck}, {Duck, Rocket}}, false}),
    [](const testing::TestParamInfo<TallyCase>& info) { return info.param.name; });

TEST(ToyRunTally, TheClawsToysCountAsOneMoreRun) {
    ToyRunTally tally = TallyOf({{Duck, Rocket, Duck, Rocket}});
    // The third Duck turns two runs of one into three runs of one, which is enough.
    tally.AddRun(Duck, 1);
    EXPECT_TRUE(tally.AMatchIsStillPossible());
    tally.Clear();
    EXPECT_FALSE(tally.AMatchIsStillPossible());
}

// The time counts from the previous match, not from the start of the combo: 14.8 is 4.8 s after
// the first match and still makes three.
TEST(ComboCounter, AMatchWithinTwoAndAHalfSecondsContinuesTheCombo) {
    ComboCounter combo;
    EXPECT_EQ(combo.RegisterMatch(10.0), 1) << "long after the start: a new combo";
    EXPECT_EQ(combo.RegisterMatch(12.4), 2) << "2.4 s later";
    EXPECT_EQ(combo.RegisterMatch(14.8), 3);
    EXPECT_EQ(combo.RegisterMatch(17.5), 1) << "2.6 s later starts again";
    EXPECT_EQ(combo.RegisterMatch(20.0), 2) << "2.5 s exactly still counts";
    EXPECT_EQ(combo.ComboCount(), 2);
}

} // namespace
} // namespace clawline::game
