#pragma once
// Numbers that particles draw for themselves: a well-mixed hash of (seed, particle, channel) to 0..1, so a
// burst looks the same on every run and in every replay without keeping any state.
#include <cstdint>

namespace clawline::engine {

// A number in 0..1 for this seed, particle and channel.
inline float SeededNoise01(std::uint32_t seed, std::uint32_t particle, std::uint32_t channel) {
    std::uint32_t x = seed * 0x9E3779B9u ^ (particle + 1u) * 0x85EBCA6Bu ^ (channel + 1u) * 0xC2B2AE35u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

} // namespace clawline::engine
