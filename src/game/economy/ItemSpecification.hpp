#pragma once
// What the catalogue knows of an item kind. Kinds with more to say derive from it.
#include "game/economy/ItemId.hpp"

#include <string>

namespace clawline::game {

class ItemSpecification {
public:
    ItemSpecification(ItemId id, std::string icon, bool isStackable)
        : _id(std::move(id)), _icon(std::move(icon)), _isStackable(isStackable) {}
    virtual ~ItemSpecification() = default;

    const ItemId& Id() const noexcept { return _id; }
    // The sprite that shows the item in the UI.
    const std::string& Icon() const noexcept { return _icon; }
    // True when several units share one inventory entry.
    bool IsStackable() const noexcept { return _isStackable; }

private:
    ItemId _id;
    std::string _icon;
    bool _isStackable;
};

} // namespace clawline::game
