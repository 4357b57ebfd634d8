#pragma once
// Money in saved data: one JSON object with a member per currency, named by the type and holding the amount
// ({"Money": 120}), in the container's order.
#include "game/economy/ResourceContainer.hpp"
#include "game/playerdata/SaveJson.hpp"

namespace clawline::game {

class ResourceContainerConverter {
public:
    // The container as a JSON object.
    static SaveJson WriteJson(const ResourceContainer& value);
    // Adds every member to `newContainer`, a container just made for the reading; a repeated name adds up.
    // Anything but an object of whole numbers throws SaveFormatException.
    static void ReadJson(const SaveNode& node, ResourceContainer& newContainer);
};

} // namespace clawline::game
