#pragma once
// Names a chain on the conveyor: a slot of the chain list and the chain that had it. Callbacks that outlive a
// frame hold this, never a pointer: once the chain has been dropped or merged away the id names nothing, and
// a later chain in the same slot has another generation.
#include <cstdint>

namespace clawline::game {

struct ChainId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // zero names no chain

    bool operator==(const ChainId&) const = default;
};

} // namespace clawline::game
