#pragma once
// One entry of the player's inventory: units of one item kind under a number no other entry ever had.
#include "game/economy/ItemId.hpp"

#include <cstdint>

namespace clawline::game {

// Read access to an inventory entry.
class IReadOnlyInventoryItem {
public:
    virtual ~IReadOnlyInventoryItem() = default;
    virtual const game::ItemId& ItemId() const = 0;
    virtual std::uint64_t InstanceId() const = 0;
    virtual int Level() const = 0;
    virtual int Amount() const = 0;
};

class InventoryItem final : public IReadOnlyInventoryItem {
public:
    InventoryItem(game::ItemId itemId, std::uint64_t instanceId, int level, int amount)
        : _itemId(std::move(itemId)), _instanceId(instanceId), _level(level), _amount(amount) {}

    const game::ItemId& ItemId() const override { return _itemId; }
    std::uint64_t InstanceId() const override { return _instanceId; }
    int Level() const override { return _level; }
    int Amount() const override { return _amount; }

    void SetAmount(int newAmount) { _amount = newAmount; }
    void SetLevel(int newLevel) { _level = newLevel; }

private:
    game::ItemId _itemId;
    std::uint64_t _instanceId;
    int _level;
    int _amount;
};

} // namespace clawline::game
