/*
 * Nine feature ids, numbered 0 to 8, and the table that pairs each with its name; None, at 0, is
 * the value-initialised id.
 */
#pragma once
// The novelties a level can introduce with a popup.
#include "game/utils/EnumNames.hpp"

#include <cstdint>

namespace clawline::game {

enum class FeatureId : std::int32_t {
    None = 0,
    HiddenToy = 1,
    ConnectedToys = 2,
    RocketUnlocked = 3,
    OctopusUnlocked = 4,
    PiggyUnlocked = 5,
    BeachBallUnlocked = 6,
    RadioUnlocked = 7,
    StrawberryUnlocked = 8,
};

template <>
struct EnumNames<FeatureId> {
    // The length is fixed by hand: a tenth row fails to compile until 9 is raised, while a length
    // above the row count pads the table with None and an empty name.
    static constexpr std::array<std::pair<FeatureId, std::string_view>, 9> table{{
        {FeatureId::None, "None"},
        {FeatureId::HiddenToy, "HiddenToy"},
        {FeatureId::ConnectedToys, "ConnectedToys"},
        {FeatureId::RocketUnlocked, "RocketUnlocked"},
        {FeatureId::OctopusUnlocked, "OctopusUnlocked"},
        {FeatureId::PiggyUnlocked, "PiggyUnlocked"},
        {FeatureId::BeachBallUnlocked, "BeachBallUnlocked"},
        {FeatureId::RadioUnlocked, "RadioUnlocked"},
        {FeatureId::StrawberryUnlocked, "StrawberryUnlocked"},
    }};
};

} // namespace clawline::game
