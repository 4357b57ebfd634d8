/*
 * Checks a dictionary that keeps an authored list of pairs beside its keyed lookup. Tests fill the
 * list, call OnAfterDeserialize to build the lookup from it, and then edit through the dictionary.
 * After edits they look at both sides, since the list must follow each change.
 */
#include "game/utils/GenericDictionary.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clawline::game {
namespace {

using Keywords = GenericDictionary<std::string, int>;

// Filling the list does not by itself update the lookup; the OnAfterDeserialize call does that, so
// it has to come after the assignment.
Keywords Loaded(std::vector<Keywords::KeyValuePair> pairs) {
    Keywords dictionary;
    dictionary.list = std::move(pairs);
    dictionary.OnAfterDeserialize();
    return dictionary;
}

// Turns the list into standard pairs, which can be compared as a whole, and keeps the list's
// order.
std::vector<std::pair<std::string, int>> ListOf(const Keywords& dictionary) {
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& pair : dictionary.list) {
        pairs.emplace_back(pair.Key, pair.Value);
    }
    return pairs;
}

} // namespace

TEST(GenericDictionary, RepeatedAuthoredKeysKeepTheFirstPair) {
    auto dictionary = Loaded({{"x", 1}, {"y", 2}, {"x", 3}});
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary["x"], 1);
    EXPECT_TRUE(dictionary.KeyCollision());
    // The repeated pair stays in the list although the lookup skips it: three authored pairs, two
    // keys.
    EXPECT_EQ(dictionary.list.size(), 3u);

    dictionary.list = {{"z", 4}};
    // Loading again rebuilds the lookup from scratch and resets the collision flag, so "x" is
    // gone.
    dictionary.OnAfterDeserialize();
    EXPECT_FALSE(dictionary.KeyCollision());
    EXPECT_FALSE(dictionary.ContainsKey("x"));
    EXPECT_EQ(dictionary["z"], 4);
}

TEST(GenericDictionary, MissingAuthoredKeysAreLeftOut) {
    GenericDictionary<std::optional<std::string>, int> dictionary;
    dictionary.list = {{std::nullopt, 1}, {"a", 2}};
    dictionary.OnAfterDeserialize();
    // A missing key raises the same flag as a repeated one, even though no key occurs twice here.
    EXPECT_TRUE(dictionary.KeyCollision());
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_FALSE(dictionary.ContainsKey(std::nullopt));
}

TEST(GenericDictionary, EditsKeepTheListInStep) {
    auto dictionary = Loaded({{"a", 1}, {"b", 2}, {"c", 3}});
    // Removing "a" moves "b" and "c" one place forward in the list. The Set calls that follow
    // would change the wrong pair if positions remembered from before were still used; removing
    // "c" ahead of "e" tests the same thing again.
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_FALSE(dictionary.Remove("a"));
    dictionary.Set("b", 20);
    dictionary.Set("c", 30);
    dictionary.Set("d", 4);
    EXPECT_EQ(ListOf(dictionary), (std::vector<std::pair<std::string, int>>{{"b", 20}, {"c", 30}, {"d", 4}}));
    dictionary.Add("e", 5);
    EXPECT_TRUE(dictionary.Remove("c"));
    dictionary.Set("e", 50);
    EXPECT_EQ(ListOf(dictionary), (std::vector<std::pair<std::string, int>>{{"b", 20}, {"d", 4}, {"e", 50}}));
    EXPECT_EQ(dictionary["e"], 50);
}

TEST(GenericDictionary, AddingAPresentKeyFailsAndChangesNothing) {
    auto dictionary = Loaded({{"a", 1}});
    EXPECT_THROW(dictionary.Add({"a", 2}), engine::ArgumentException);
    EXPECT_EQ(dictionary["a"], 1);
    // The failed Add must leave the list alone too, not only the lookup.
    EXPECT_EQ(dictionary.list.size(), 1u);
    EXPECT_THROW(static_cast<void>(dictionary["b"]), engine::KeyNotFoundException);
}

TEST(GenericDictionary, PairOperationsCompareTheValue) {
    auto dictionary = Loaded({{"a", 1}});
    EXPECT_FALSE(dictionary.Contains({"a", 2}));
    // The pair type is spelled out because Remove also accepts a key, and a std::string can be
    // built from {"a", 2} as well.
    EXPECT_FALSE(dictionary.Remove(Keywords::KeyValuePair{"a", 2}));
    EXPECT_TRUE(dictionary.Contains({"a", 1}));
    EXPECT_TRUE(dictionary.Remove(Keywords::KeyValuePair{"a", 1}));
    EXPECT_TRUE(dictionary.list.empty());
    int value = 0;
    EXPECT_FALSE(dictionary.TryGetValue("a", value));
}

TEST(GenericDictionary, CopyToChecksTheDestination) {
    const auto dictionary = Loaded({{"a", 1}, {"b", 2}, {"c", 3}});
    std::vector<std::pair<std::string, int>> three(3);
    try {
        // Three pairs starting at index 1 need four places, and this array has three.
        dictionary.CopyTo(three, 1);
        ADD_FAILURE() << "copied into too small an array";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "The destination array has fewer elements than the collection.");
    }
    try {
        dictionary.CopyTo(three, -1);
        ADD_FAILURE() << "copied from a negative index";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "The starting array index cannot be negative.");
    }
    std::vector<std::pair<std::string, int>> four(4);
    dictionary.CopyTo(four, 1);
    EXPECT_EQ(four[0], (std::pair<std::string, int>{}));
    // Sorted first so that the test does not depend on the order of copying. Slot 0 lies before
    // the start index and stays out of the sort, as it must keep its default value.
    std::sort(four.begin() + 1, four.end());
    EXPECT_EQ(four[1], (std::pair<std::string, int>{"a", 1}));
    EXPECT_EQ(four[3], (std::pair<std::string, int>{"c", 3}));
}

} // namespace clawline::game
