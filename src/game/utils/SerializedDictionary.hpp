#pragma once
// A hash map that asset files can hold: before a save it copies itself into two parallel lists, after a load
// it rebuilds itself from them. The lists are the whole saved state; the asset loader fills them.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace clawline::game {

template <typename TKey, typename TValue, typename THash = std::hash<TKey>,
          typename TKeyEqual = std::equal_to<TKey>>
class SerializedDictionary : public std::unordered_map<TKey, TValue, THash, TKeyEqual> {
    using Map = std::unordered_map<TKey, TValue, THash, TKeyEqual>;

public:
    using Map::Map;

    // Keys and values in map order, as last saved or as authored.
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Writes the map into the two lists.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Rebuilds the map from the lists: a repeated key keeps its last value, surplus entries are ignored.
    void OnAfterDeserialize() {
        Map::clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) {
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }
};

} // namespace clawline::game
