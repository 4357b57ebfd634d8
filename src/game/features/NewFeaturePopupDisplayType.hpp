#pragma once
// How the feature popup cycles a series of images: with a pause after the last one, or without.
#include "game/utils/EnumNames.hpp"

#include <cstdint>

namespace clawline::game {

enum class NewFeaturePopupDisplayType : std::int32_t {
    Default = 0,
    UninterruptedLoop = 1,
};

template <>
struct EnumNames<NewFeaturePopupDisplayType> {
    static constexpr std::array<std::pair<NewFeaturePopupDisplayType, std::string_view>, 2> table{{
        {NewFeaturePopupDisplayType::Default, "Default"},
        {NewFeaturePopupDisplayType::UninterruptedLoop, "UninterruptedLoop"},
    }};
};

} // namespace clawline::game
