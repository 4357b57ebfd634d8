#pragma once
// The picking rule both weighted bags share: draw r in [0, total weight], walk the entries subtracting each
// weight, and take the first entry that brings r to zero or below.
#include "engine/core/Errors.hpp"
#include "game/utils/UniformFloatSource.hpp"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

namespace clawline::game {

// The entries' values, in order.
template <typename TEntry>
auto EntriesOf(std::span<const TEntry> entries) {
    std::vector<decltype(TEntry::Entry)> all;
    all.reserve(entries.size());
    for (const auto& entry : entries) {
        all.push_back(entry.Entry);
    }
    return all;
}

template <typename TEntry>
float TotalWeightOf(std::span<const TEntry> entries) {
    float total = 0.f;
    for (const auto& entry : entries) {
        total += entry.Weight;
    }
    return total;
}

// The position of the picked entry; fails when no entry is reached (no entries, or a rounding remainder).
template <typename TEntry>
std::size_t PickWeightedIndex(std::span<const TEntry> entries, UniformFloatSource& random) {
    float r = random.Range(TotalWeightOf(entries));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        r -= entries[i].Weight;
        if (r <= 0.f) {
            return i;
        }
    }
    throw std::runtime_error("Weighted random bag has no entry.");
}

// Writes `count` independent picks into out[0] to out[count - 1].
template <typename TEntry, typename T>
void PickManyWeighted(std::span<const TEntry> entries, int count, std::span<T> out,
                      UniformFloatSource& random) {
    if (count < 0 || static_cast<std::size_t>(count) > out.size()) {
        throw engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        out[i] = entries[PickWeightedIndex(entries, random)].Entry;
    }
}

} // namespace clawline::game
