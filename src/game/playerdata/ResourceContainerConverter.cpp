/*
 * Maps a container of typed amounts to a flat JSON object and back, one member per resource type.
 */
#include "game/playerdata/ResourceContainerConverter.hpp"

namespace clawline::game {

SaveJson ResourceContainerConverter::WriteJson(const ResourceContainer& value) {
    SaveJson object = SaveJson::object();
    for (const auto& [type, amount] : value) {
        object[type.Value()] = amount;
    }
    return object;
}

void ResourceContainerConverter::ReadJson(const SaveNode& node, ResourceContainer& newContainer) {
    node.ForEachMember([&](const std::string& name, const SaveNode& amount) {
        // Adding instead of assigning makes "Money": 100 followed by "Money": 20 come out as 120.
        newContainer.Add(Resource(ResourceType(name), amount.AsInt()));
    });
}

} // namespace clawline::game
