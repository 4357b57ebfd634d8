#include "game/utils/UniformFloatSource.hpp"

namespace clawline::game {

float UniformFloatSource::Range(float max) {
    // 24 random bits fill a float's mantissa; dividing by the largest step makes max itself reachable.
    constexpr std::uint64_t steps = (std::uint64_t{1} << 24) - 1;
    const auto step = _generator() >> 40;
    return max * (static_cast<float>(step) / static_cast<float>(steps));
}

} // namespace clawline::game
