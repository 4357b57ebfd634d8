/*
 * Checks the two weighted bags and the uniform source they draw from. A pick draws a number
 * between zero and the total weight and takes the entry whose stretch of the running sum covers
 * it. Most picks use a scripted source that returns a fixed share of the total, so the winner can
 * be worked out by hand; the seeded source serves to check proportions and replay.
 */
#include "game/utils/WeightedRandomBag.hpp"
#include "game/utils/WeightedRandomBagRuntime.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace clawline::game {
namespace {

// Draws a chosen share of the range.
class ScriptedSource final : public UniformFloatSource {
public:
    // The base class needs a seed, but the overriding Range does not use it.
    explicit ScriptedSource(float share) : UniformFloatSource(0), _share(share) {}
    float Range(float max) override { return max * _share; }

private:
    float _share;
};

using Bag = WeightedRandomBag<std::string>;

// Fails both when nothing is thrown and when the message differs; an exception of an unrelated
// type passes through to the test framework.
void ExpectNoEntry(auto pick) {
    try {
        pick();
        ADD_FAILURE() << "picked from a bag that has nothing to give";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Weighted random bag has no entry.");
    }
}

} // namespace

TEST(WeightedRandomBag, PicksTheEntryWhoseWeightCoversTheDraw) {
    // The running sums are 0, 1 and 4. Share 0.25 draws exactly 1 and still picks "one", so the
    // upper bound is inclusive, while 0.26 draws 1.04 and picks "three". A draw of exactly 0 goes
    // to the entry of weight zero.
    const Bag bag({{"zero", 0.f}, {"one", 1.f}, {"three", 3.f}});
    const struct {
        float share;
        const char* expected;
    } cases[] = {{0.f, "zero"}, {0.25f, "one"}, {0.26f, "three"}, {1.f, "three"}};
    for (const auto& c : cases) {
        ScriptedSource draw(c.share);
        EXPECT_EQ(bag.GetOne(draw), c.expected) << "share " << c.share;
    }
}

TEST(WeightedRandomBag, FailsWhenNoEntryTakesTheDraw) {
    // A draw of 1.5 lies past the total of 1, so no entry covers it.
    ScriptedSource beyondTotal(1.5f);
    ExpectNoEntry([&] { static_cast<void>(Bag({{"a", 1.f}}).GetOne(beyondTotal)); });
    ScriptedSource start(0.f);
    ExpectNoEntry([&] { static_cast<void>(Bag().GetOne(start)); });
}

TEST(WeightedRandomBag, PicksInProportionToWeight) {
    const Bag bag({{"A", 1.f}, {"B", 3.f}});
    // The fixed seed makes the run repeatable. Over 4000 picks a share of 0.25 has a standard
    // deviation of about 0.007, so 0.03 leaves more than four of them.
    UniformFloatSource random(2024);
    std::array<std::string, 4000> picks;
    bag.GetMany(static_cast<int>(picks.size()), picks, random);
    const auto a = std::count(picks.begin(), picks.end(), "A");
    EXPECT_NEAR(static_cast<double>(a) / picks.size(), 0.25, 0.03);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), "B"), static_cast<long>(picks.size()) - a);
}

TEST(WeightedRandomBag, GetManyFillsOnlyTheAskedCount) {
    const Bag bag({{"A", 1.f}});
    ScriptedSource draw(0.5f);
    // The third slot catches a write beyond the two picks asked for.
    std::array<std::string, 3> picks{"", "", "keep"};
    bag.GetMany(2, picks, draw);
    EXPECT_EQ(picks, (std::array<std::string, 3>{"A", "A", "keep"}));
    EXPECT_THROW(bag.GetMany(4, picks, draw), engine::IndexOutOfRangeException);
}

TEST(WeightedRandomBag, ChanceTextsShowEachShareAsAPercentage) {
    Bag bag({{"A", 1.f}, {"B", 3.f}});
    // The texts are worked out on this call, from weight over total: 1 of 4 is 25%.
    bag.UpdateChanceTexts();
    EXPECT_EQ(bag.Entries()[0].Chance, "25%");
    EXPECT_EQ(bag.Entries()[1].Chance, "75%");
    EXPECT_EQ(bag.GetAllEntries(), (std::vector<std::string>{"A", "B"}));
}

TEST(WeightedRandomBagRuntime, IgnoresWhatAnEarlierBagLeftInThePool) {
    WeightedRandomBagRuntime<std::string> earlier(3);
    // Weights unlike those of the next bag would show up in its count, total or picks if anything
    // were carried over.
    earlier.AddEntryUnsafe("old", 5.f);
    earlier.AddEntryUnsafe("older", 5.f);
    earlier.Dispose();

    WeightedRandomBagRuntime<std::string> bag(1);
    bag.AddEntryUnsafe("new", 2.f);
    EXPECT_EQ(bag.Count(), 1);
    EXPECT_FLOAT_EQ(bag.GetTotalWeight(), 2.f);
    // The largest possible draw, equal to the total, must still hit the last entry.
    ScriptedSource top(1.f);
    EXPECT_EQ(bag.GetOne(top), "new");
    EXPECT_EQ(bag.GetAllEntries(), (std::vector<std::string>{"new"}));
    bag.Dispose();
}

TEST(WeightedRandomBagRuntime, AnEmptyBagHasNoEntry) {
    // The constructor's 2 adds no entries, so there is still nothing to pick.
    WeightedRandomBagRuntime<int> bag(2);
    ScriptedSource draw(0.f);
    ExpectNoEntry([&] { static_cast<void>(bag.GetOne(draw)); });
    bag.Dispose();
}

TEST(UniformFloatSource, ReplaysFromItsSeedAndStaysInRange) {
    UniformFloatSource first(7);
    UniformFloatSource second(7);
    for (int i = 0; i < 100; ++i) {
        const float draw = first.Range(3.f);
        EXPECT_EQ(draw, second.Range(3.f));
        EXPECT_GE(draw, 0.f);
        EXPECT_LE(draw, 3.f);
    }
}

} // namespace clawline::game
