#pragma once
// The toy kinds. Two toys match when their kinds are equal; 0 is not a toy.
#include "game/utils/EnumNames.hpp"

#include <cstdint>

namespace clawline::game {

enum class ToyId : std::int32_t {
    Duck = 1,
    Dinosaur = 2,
    Rocket = 3,
    Octopus = 4,
    Piggy = 5,
    BeachBall = 6,
    Radio = 7,
    Strawberry = 8,
};

template <>
struct EnumNames<ToyId> {
    static constexpr std::array<std::pair<ToyId, std::string_view>, 8> table{{
        {ToyId::Duck, "Duck"},
        {ToyId::Dinosaur, "Dinosaur"},
        {ToyId::Rocket, "Rocket"},
        {ToyId::Octopus, "Octopus"},
        {ToyId::Piggy, "Piggy"},
        {ToyId::BeachBall, "BeachBall"},
        {ToyId::Radio, "Radio"},
        {ToyId::Strawberry, "Strawberry"},
    }};
};

} // namespace clawline::game
