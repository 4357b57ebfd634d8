/*
 * Defines the one declared currency and builds the list of declared names from it.
 */
#include "game/economy/ResourceType.hpp"

namespace clawline::game {

const ResourceType ResourceType::Money{"Money"};

const std::vector<std::string>& ResourceType::AllResourceTypes() {
    static const std::vector<std::string> names{Money.Value()};
    return names;
}

} // namespace clawline::game
