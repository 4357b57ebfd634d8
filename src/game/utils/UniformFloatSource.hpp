#pragma once
// Uniform floats for random picks from an explicitly seeded generator, so that a run replays from its seed.
// Override Range() to feed chosen draws.
#include <cstdint>
#include <random>

namespace clawline::game {

class UniformFloatSource {
public:
    explicit UniformFloatSource(std::uint64_t seed) : _generator(seed) {}
    virtual ~UniformFloatSource() = default;

    // A float in [0, max], both ends included.
    virtual float Range(float max);

private:
    std::mt19937_64 _generator;
};

} // namespace clawline::game
