#pragma once
// Entries added in code, picked at random in proportion to their weights. The storage is rented from the
// shared pool, so a bag built and disposed every round does not allocate once the pool is warm.
#include "engine/core/Errors.hpp"
#include "game/utils/SharedArrayPool.hpp"
#include "game/utils/WeightedRandomPick.hpp"

#include <span>
#include <utility>
#include <vector>

namespace clawline::game {

template <typename T>
class WeightedRandomBagRuntime {
public:
    struct WeightedRandomEntry {
        WeightedRandomEntry() = default;
        WeightedRandomEntry(T entry, float weight) : Entry(std::move(entry)), Weight(weight) {}
        T Entry{};
        float Weight = 0.f;
    };

    // Room for at least `entryCount` entries.
    explicit WeightedRandomBagRuntime(int entryCount)
        : _entries(SharedArrayPool<WeightedRandomEntry>::Rent(static_cast<std::size_t>(entryCount))) {}

    int Count() const { return _idx + 1; }
    // Adds an entry; the caller adds no more entries than it asked room for.
    void AddEntryUnsafe(T entry, float weight) {
        if (static_cast<std::size_t>(_idx + 1) >= _entries.size()) {
            throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        _entries[static_cast<std::size_t>(++_idx)] = WeightedRandomEntry(std::move(entry), weight);
    }
    float GetTotalWeight() const { return TotalWeightOf(View()); }
    const T& GetOne(UniformFloatSource& random) const {
        return _entries[PickWeightedIndex(View(), random)].Entry;
    }
    // Writes `count` independent picks into entries[0] to entries[count - 1].
    void GetMany(int count, std::span<T> entries, UniformFloatSource& random) const {
        PickManyWeighted(View(), count, entries, random);
    }
    std::vector<T> GetAllEntries() const { return EntriesOf(View()); }
    // Returns the storage to the shared pool; the bag is not used afterwards.
    void Dispose() {
        SharedArrayPool<WeightedRandomEntry>::Return(std::move(_entries));
        _idx = -1;
    }
    // Runtime entries have no chance texts; only the total is worked out.
    void UpdateChanceTexts() const { static_cast<void>(GetTotalWeight()); }

private:
    std::span<const WeightedRandomEntry> View() const {
        return std::span<const WeightedRandomEntry>(_entries).first(static_cast<std::size_t>(Count()));
    }

    std::vector<WeightedRandomEntry> _entries;
    int _idx = -1;
};

} // namespace clawline::game
