/*
 * Checks random picks, shuffling and vector averages over lists. The random functions share one
 * generator, so a test that compares draws seeds it right before each sequence.
 */
#include "game/utils/CollectionExtensions.hpp"

#include "engine/core/Errors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace clawline::game {
namespace {

// Counts up from 0, so every value equals its own index and a picked element can be compared with
// a picked index.
std::vector<int> Range(int count) {
    std::vector<int> items(static_cast<std::size_t>(count));
    std::iota(items.begin(), items.end(), 0);
    return items;
}

} // namespace

TEST(CollectionExtensions, ASeedReplaysTheSamePicks) {
    const auto items = Range(1000);
    CollectionExtensions::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(CollectionExtensions::GetRandomIndex(items));
    }
    CollectionExtensions::Seed(42);
    for (int index : first) {
        // Picking an element must use up the generator just as picking an index does, or the
        // replay would drift from the first run.
        EXPECT_EQ(CollectionExtensions::GetRandomElement(items), index);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 1000);
    }
    // Guards against a generator that returns one constant, which would also replay perfectly.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u);
}

TEST(CollectionExtensions, AnEmptyListGivesTheDefaultWithoutDrawing) {
    const auto items = Range(1000);
    CollectionExtensions::Seed(5);
    const int expected = CollectionExtensions::GetRandomIndex(items);
    CollectionExtensions::Seed(5);
    EXPECT_EQ(CollectionExtensions::GetRandomElement(std::vector<std::string>{}), "");
    // This is still the first draw after seed 5, so the empty list used none up.
    EXPECT_EQ(CollectionExtensions::GetRandomIndex(items), expected);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(CollectionExtensions::GetRandomElement(std::vector<std::string>{"only"}), "only");
    }
}

TEST(CollectionExtensions, ShuffleReordersInPlaceAndReplaysFromTheSeed) {
    CollectionExtensions::Seed(9);
    auto shuffled = Range(20);
    // Comparing addresses shows that the caller's own list is returned and not a copy.
    EXPECT_EQ(&CollectionExtensions::Shuffle(shuffled), &shuffled);
    EXPECT_NE(shuffled, Range(20));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), Range(20).begin()));
    CollectionExtensions::Seed(9);
    auto again = Range(20);
    EXPECT_EQ(CollectionExtensions::Shuffle(again), shuffled);
}

TEST(CollectionExtensions, AveragesVectors) {
    // Per axis the sums are 3, 6 and 9, which over three points gives 1, 2 and 3.
    const std::vector<glm::vec3> points{{0.f, 0.f, 0.f}, {2.f, 4.f, 6.f}, {1.f, 2.f, 3.f}};
    EXPECT_EQ(CollectionExtensions::GetAverageOfVector3s(points), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_THROW(CollectionExtensions::GetAverageOfVector3s({}), engine::ArgumentException);
}

} // namespace clawline::game
