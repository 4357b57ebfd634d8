/*
 * Checks how a dictionary moves between its map and the parallel lists keyData and valueData:
 * loading rebuilds the map from the lists, saving rewrites the lists from the map.
 */
#include "game/utils/SerializedDictionary.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace clawline::game {

// Keys and values pair up by index, and the surplus of the longer list is dropped. For a repeated
// key the later value wins: "a" is first 1, then 3.
TEST(SerializedDictionary, LoadsPairsUpToTheShorterList) {
    const struct {
        std::vector<std::string> keys;
        std::vector<int> values;
        std::map<std::string, int> expected;
    } cases[] = {
        {{"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},
        {{"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {{"a"}, {1, 2, 3}, {{"a", 1}}},
    };
    for (const auto& c : cases) {
        // The stale entry has to vanish, since loading replaces the contents instead of merging.
        SerializedDictionary<std::string, int> dictionary{{"stale", 9}};
        dictionary.keyData = c.keys;
        dictionary.valueData = c.values;
        dictionary.OnAfterDeserialize();
        const std::map<std::string, int> loaded(dictionary.begin(), dictionary.end());
        EXPECT_EQ(loaded, c.expected);
    }
}

TEST(SerializedDictionary, SavesAndLoadsBackTheSameMap) {
    SerializedDictionary<std::string, int> dictionary{{"Money", 40}, {"Gems", 2}};
    // Leftovers of unequal length show that saving clears both lists first.
    dictionary.keyData = {"old"};
    dictionary.valueData = {1, 2};
    dictionary.OnBeforeSerialize();
    ASSERT_EQ(dictionary.keyData.size(), 2u);
    ASSERT_EQ(dictionary.valueData.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(dictionary.at(dictionary.keyData[i]), dictionary.valueData[i]);
    }
    SerializedDictionary<std::string, int> loaded;
    loaded.keyData = dictionary.keyData;
    loaded.valueData = dictionary.valueData;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded, dictionary);
}

} // namespace clawline::game
