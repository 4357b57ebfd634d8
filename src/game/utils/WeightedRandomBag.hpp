#pragma once
// Entries authored in an asset, picked at random in proportion to their weights.
#include "engine/core/NumberText.hpp"
#include "game/utils/SharedArrayPool.hpp"
#include "game/utils/WeightedRandomPick.hpp"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace clawline::game {

template <typename T>
class WeightedRandomBag {
public:
    struct WeightedRandomEntry {
        WeightedRandomEntry() = default;
        WeightedRandomEntry(T entry, float weight) : Entry(std::move(entry)), Weight(weight) {}
        T Entry{};
        float Weight = 0.f;
        // The entry's share of the total weight as a percentage, shown while authoring.
        std::string Chance;
    };

    WeightedRandomBag() = default;
    explicit WeightedRandomBag(std::vector<WeightedRandomEntry> entries) : _entries(std::move(entries)) {}

    // The authored entries; the asset loader fills them.
    std::vector<WeightedRandomEntry>& Entries() { return _entries; }
    const std::vector<WeightedRandomEntry>& Entries() const { return _entries; }

    bool HasEntry() const { return !_entries.empty(); }
    float GetTotalWeight() const { return TotalWeightOf(View()); }
    const T& GetOne(UniformFloatSource& random) const {
        return _entries[PickWeightedIndex(View(), random)].Entry;
    }
    // Writes `count` independent picks into entries[0] to entries[count - 1].
    void GetMany(int count, std::span<T> entries, UniformFloatSource& random) const {
        PickManyWeighted(View(), count, entries, random);
    }
    std::vector<T> GetAllEntries() const { return EntriesOf(View()); }
    // Hands the entries to the shared pool; the bag is not used afterwards.
    void Dispose() { SharedArrayPool<WeightedRandomEntry>::Return(std::move(_entries)); }
    void UpdateChanceTexts() {
        const float total = GetTotalWeight();
        for (auto& entry : _entries) {
            entry.Chance = FloatText(entry.Weight / total * 100.f) + "%";
        }
    }

private:
    std::span<const WeightedRandomEntry> View() const { return _entries; }
    // Shortest text that reads back as the same float, with a point whatever the locale.
    static std::string FloatText(float value) { return engine::ShortestText(value); }

    std::vector<WeightedRandomEntry> _entries;
};

} // namespace clawline::game
