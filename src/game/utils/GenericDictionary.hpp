#pragma once
// A map authored as one ordered list of pairs (what the asset file holds and the editor shows), kept in step
// with a lookup map and a key-to-position index at run time. Repeated keys in the authored list do not fail
// the load: only the first pair of a key is used, and `KeyCollision()` reports it.
#include "engine/core/Errors.hpp"

#include <functional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace clawline::game {

template <typename TKey, typename TValue, typename THash = std::hash<TKey>,
          typename TKeyEqual = std::equal_to<TKey>>
class GenericDictionary {
public:
    struct KeyValuePair {
        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
        TKey Key{};
        TValue Value{};
    };
    using Map = std::unordered_map<TKey, TValue, THash, TKeyEqual>;

    // The pairs in authored order; the asset loader fills this, then calls OnAfterDeserialize().
    std::vector<KeyValuePair> list;

    void OnBeforeSerialize() {}
    // Rebuilds the lookup map and the index from `list`.
    void OnAfterDeserialize() {
        _dict.clear();
        _indexByKey.clear();
        _keyCollision = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& pair = list[i];
            if (IsMissing(pair.Key) || _dict.contains(pair.Key)) {
                _keyCollision = true;
                continue;
            }
            _dict.emplace(pair.Key, pair.Value);
            _indexByKey.emplace(pair.Key, i);
        }
    }
    // True when the last load met a missing or repeated key.
    bool KeyCollision() const { return _keyCollision; }
    bool IsReadOnly() const { return _isReadOnly; }
    void SetReadOnly(bool isReadOnly) { _isReadOnly = isReadOnly; }

    // The value of a present key; fails with a missing-key error otherwise.
    const TValue& operator[](const TKey& key) const {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            throw engine::KeyNotFoundException("The given key was not present in the dictionary.");
        }
        return found->second;
    }
    // Sets the value and the key's pair in `list`, appending the pair for a new key.
    void Set(const TKey& key, const TValue& value) {
        _dict.insert_or_assign(key, value);
        if (const auto position = _indexByKey.find(key); position != _indexByKey.end()) {
            list[position->second] = KeyValuePair(key, value);
            return;
        }
        _indexByKey.emplace(key, list.size());
        list.emplace_back(key, value);
    }
    void Add(const TKey& key, const TValue& value) {
        if (!_dict.emplace(key, value).second) {
            throw engine::ArgumentException("An item with the same key has already been added.", "key");
        }
        _indexByKey.emplace(key, list.size());
        list.emplace_back(key, value);
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }

    bool Remove(const TKey& key) {
        if (_dict.erase(key) == 0) {
            return false;
        }
        const auto position = _indexByKey.find(key);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(position->second));
        UpdateIndexes(position->second);
        _indexByKey.erase(position);
        return true;
    }
    // Removes the key only when it holds the pair's value.
    bool Remove(const KeyValuePair& pair) { return Contains(pair) && Remove(pair.Key); }
    bool Contains(const KeyValuePair& pair) const {
        const auto found = _dict.find(pair.Key);
        return found != _dict.end() && found->second == pair.Value;
    }
    bool ContainsKey(const TKey& key) const { return _dict.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto found = _dict.find(key);
        if (found == _dict.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    int Count() const { return static_cast<int>(_dict.size()); }
    std::vector<TKey> Keys() const {
        return Project([](const auto& entry) { return entry.first; });
    }
    std::vector<TValue> Values() const {
        return Project([](const auto& entry) { return entry.second; });
    }
    void Clear() {
        _dict.clear();
        list.clear();
        _indexByKey.clear();
    }

    // Copies the pairs in map order into `array` from `arrayIndex` on.
    void CopyTo(std::span<std::pair<TKey, TValue>> array, int arrayIndex) const {
        if (arrayIndex < 0) {
            throw engine::ArgumentOutOfRangeException("The starting array index cannot be negative.",
                                                      "arrayIndex");
        }
        const auto start = static_cast<std::size_t>(arrayIndex);
        if (start > array.size() || array.size() - start < _dict.size()) {
            throw engine::ArgumentException("The destination array has fewer elements than the collection.");
        }
        auto target = array.begin() + arrayIndex;
        for (const auto& [key, value] : _dict) {
            *target++ = {key, value};
        }
    }

    typename Map::const_iterator begin() const { return _dict.begin(); }
    typename Map::const_iterator end() const { return _dict.end(); }

private:
    // Only keys that can be empty (optional or pointer keys) can be missing.
    static bool IsMissing(const TKey& key) {
        if constexpr (requires { key.has_value(); }) {
            return !key.has_value();
        } else if constexpr (std::is_pointer_v<TKey>) {
            return key == nullptr;
        } else {
            return false;
        }
    }
    // Pairs after a removed one move up by one position.
    void UpdateIndexes(std::size_t removedPosition) {
        for (auto& [key, position] : _indexByKey) {
            if (position > removedPosition) {
                --position;
            }
        }
    }
    template <typename TProjection>
    auto Project(TProjection projection) const {
        std::vector<decltype(projection(*_dict.begin()))> items;
        items.reserve(_dict.size());
        for (const auto& entry : _dict) {
            items.push_back(projection(entry));
        }
        return items;
    }

    std::unordered_map<TKey, std::size_t, THash, TKeyEqual> _indexByKey;
    Map _dict;
    bool _keyCollision = false;
    bool _isReadOnly = false;
};

} // namespace clawline::game
