/*
 * Declares the tutorials a level can introduce and pairs each with its text name.
 */
#pragma once
#include "game/utils/EnumNames.hpp"

namespace clawline::game {

enum class TutorialId : int {
    None = 0,
    GrabAndReleaseToys = 1,
};

template <>
struct EnumNames<TutorialId> {
    // The array size is written out, so a new tutorial needs a row and a larger count.
    static constexpr std::array<std::pair<TutorialId, std::string_view>, 2> table{{
        {TutorialId::None, "None"},
        {TutorialId::GrabAndReleaseToys, "GrabAndReleaseToys"},
    }};
};

} // namespace clawline::game
