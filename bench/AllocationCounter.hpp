#pragma once
// Counts heap allocations in the benchmark program, so a benchmark can show that a steady frame allocates
// nothing.
#include <cstdint>

namespace clawline::bench {

// Allocations made by this thread since the program started.
std::uint64_t AllocationCount() noexcept;

} // namespace clawline::bench
