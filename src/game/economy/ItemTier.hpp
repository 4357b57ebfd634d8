/*
 * Five item tiers, numbered 0 to 4 from None up to Legendary, and the table of their names; None
 * is the value-initialised tier.
 */
#pragma once
// How rare an item is.
#include "game/utils/EnumNames.hpp"

namespace clawline::game {

enum class ItemTier { None = 0, Common = 1, Rare = 2, Unique = 3, Legendary = 4 };

template <>
struct EnumNames<ItemTier> {
    static constexpr std::array<std::pair<ItemTier, std::string_view>, 5> table{{
        {ItemTier::None, "None"},
        {ItemTier::Common, "Common"},
        {ItemTier::Rare, "Rare"},
        {ItemTier::Unique, "Unique"},
        {ItemTier::Legendary, "Legendary"},
    }};
};

} // namespace clawline::game
