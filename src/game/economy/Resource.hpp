#pragma once
// An amount of one currency: what a box pays, what an upgrade costs.
#include "game/economy/ResourceType.hpp"

#include <cstdint>

namespace clawline::game {

class Resource {
public:
    Resource(ResourceType type, std::int32_t amount) : _type(std::move(type)), _amount(amount) {}

    const ResourceType& Type() const noexcept { return _type; }
    std::int32_t Amount() const noexcept { return _amount; }

    friend bool operator==(const Resource&, const Resource&) = default;

private:
    ResourceType _type;
    std::int32_t _amount;
};

} // namespace clawline::game
