/*
 * Four environment ids numbered from 1, with a table pairing each with its name; a
 * value-initialised id is 0 and so matches no enumerator and no row.
 */
#pragma once
#include "game/utils/EnumNames.hpp"

namespace clawline::game {

enum class EnvironmentId : int {
    EnvironmentId1 = 1,
    EnvironmentId2 = 2,
    EnvironmentId3 = 3,
    EnvironmentId4 = 4,
};

template <>
struct EnumNames<EnvironmentId> {
    static constexpr std::array<std::pair<EnvironmentId, std::string_view>, 4> table{{
        {EnvironmentId::EnvironmentId1, "EnvironmentId1"},
        {EnvironmentId::EnvironmentId2, "EnvironmentId2"},
        {EnvironmentId::EnvironmentId3, "EnvironmentId3"},
        {EnvironmentId::EnvironmentId4, "EnvironmentId4"},
    }};
};

} // namespace clawline::game
