/*
 * Defines the shared item id comparer and an id list that stays empty.
 */
#include "game/economy/ItemId.hpp"

namespace clawline::game {

const ItemId::ValueEqualityComparer ItemId::ValueComparer{};

const std::vector<std::string>& ItemId::AllItemIds() {
    static const std::vector<std::string> none;
    return none;
}

} // namespace clawline::game
