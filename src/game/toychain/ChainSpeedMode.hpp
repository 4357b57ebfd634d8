#pragma once
// The speed modes of the main chain (the speed each sets is chosen by the chain manager).
#include "game/utils/EnumNames.hpp"

#include <cstdint>

namespace clawline::game {

enum class ChainSpeedMode : std::int32_t {
    Stopped = 0,
    Normal = 1,
    Fast = 2,
    Initial = 3,
};

template <>
struct EnumNames<ChainSpeedMode> {
    static constexpr std::array<std::pair<ChainSpeedMode, std::string_view>, 4> table{{
        {ChainSpeedMode::Stopped, "Stopped"},
        {ChainSpeedMode::Normal, "Normal"},
        {ChainSpeedMode::Fast, "Fast"},
        {ChainSpeedMode::Initial, "Initial"},
    }};
};

} // namespace clawline::game
