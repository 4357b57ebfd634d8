#pragma once
// The kind of novelty a feature popup presents; its name makes the popup's header ("NEW TOY").
#include "game/utils/EnumNames.hpp"

#include <cstdint>

namespace clawline::game {

enum class FeatureType : std::int32_t {
    Feature = 0,
    Booster = 1,
    Blocker = 2,
    Toy = 3,
};

template <>
struct EnumNames<FeatureType> {
    static constexpr std::array<std::pair<FeatureType, std::string_view>, 4> table{{
        {FeatureType::Feature, "Feature"},
        {FeatureType::Booster, "Booster"},
        {FeatureType::Blocker, "Blocker"},
        {FeatureType::Toy, "Toy"},
    }};
};

} // namespace clawline::game
