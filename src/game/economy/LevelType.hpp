#pragma once
#include "game/utils/EnumNames.hpp"

namespace clawline::game {

// Only Bonus changes what happens: the bonus popup opens at level start.
enum class LevelType : int {
    Default = 0,
    Bonus = 1,
    Hard = 2,
};

template <>
struct EnumNames<LevelType> {
    static constexpr std::array<std::pair<LevelType, std::string_view>, 3> table{{
        {LevelType::Default, "Default"},
        {LevelType::Bonus, "Bonus"},
        {LevelType::Hard, "Hard"},
    }};
};

} // namespace clawline::game
