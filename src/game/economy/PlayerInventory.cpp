/*
 * Keeps the owned item entries in a flat list, finds them by kind or by instance number, and
 * raises Updated after each add, level change or removal. Whether an added item joins an existing
 * entry is decided by the item catalogue, so the game configuration has to exist before AddItem is
 * called. Restore replaces the entries and the counter without raising Updated.
 */
#include "game/economy/PlayerInventory.hpp"

#include "engine/core/Errors.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/runtime/GameConfiguration.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

const ItemConfiguration& Catalogue() {
    const GameConfiguration* configuration = GameConfiguration::Instance();
    if (!configuration) {
        throw engine::InvalidOperationException(
            "The item catalogue is read before the game configuration runs");
    }
    return configuration->ItemConfiguration();
}

} // namespace

void PlayerInventory::Initialize() {
    // The subscription is held in a member so that forwarding lasts as long as the inventory; the
    // lambda uses this object directly.
    _onCurrenciesUpdated = _currencies.Updated.Subscribe([this] { Updated.Raise(); });
}

std::uint64_t PlayerInventory::AddItem(const ItemId& itemId, int amount, int level) {
    // A stackable kind that is already held only grows in amount: the level argument is ignored
    // and no new number is used up.
    if (Catalogue().IsStackable(itemId)) {
        const auto entry = std::find_if(_items.begin(), _items.end(),
                                        [&](const InventoryItem& item) { return item.ItemId() == itemId; });
        if (entry != _items.end()) {
            entry->SetAmount(entry->Amount() + amount);
            Updated.Raise();
            return entry->InstanceId();
        }
    }
    // The entry takes the current number and the counter moves on: at 7 the new entry becomes 7
    // and the next one 8. Removing an entry does not give its number back.
    const std::uint64_t instanceId = _currentInstanceId++;
    _items.emplace_back(itemId, instanceId, level, amount);
    Updated.Raise();
    return instanceId;
}

int PlayerInventory::GetItemAmount(const ItemId& itemId) const {
    int amount = 0;
    for (const InventoryItem& item : _items) {
        if (item.ItemId() == itemId) {
            amount += item.Amount();
        }
    }
    return amount;
}

// The lookups, the level change and the removal by number all go through here, so they share one
// exception for an unknown number.
std::vector<InventoryItem>::iterator PlayerInventory::FindUnsafe(std::uint64_t instanceId) {
    const auto entry = std::find_if(_items.begin(), _items.end(), [&](const InventoryItem& item) {
        return item.InstanceId() == instanceId;
    });
    if (entry == _items.end()) {
        throw engine::ArgumentException("There is no item in inventory with instance id " +
                                        std::to_string(instanceId));
    }
    return entry;
}

InventoryItem& PlayerInventory::GetItemUnsafe(std::uint64_t instanceId) {
    return *FindUnsafe(instanceId);
}

const IReadOnlyInventoryItem& PlayerInventory::GetItem(std::uint64_t instanceId) {
    return GetItemUnsafe(instanceId);
}

const ItemId& PlayerInventory::GetItemIdOf(std::uint64_t instanceId) {
    return GetItemUnsafe(instanceId).ItemId();
}

void PlayerInventory::SetItemLevelUnsafe(std::uint64_t instanceId, int newLevel) {
    GetItemUnsafe(instanceId).SetLevel(newLevel);
    Updated.Raise();
}

void PlayerInventory::RemoveItemUnsafe(const ItemId& itemId, int removeAmount) {
    const auto entry = std::find_if(_items.begin(), _items.end(),
                                    [&](const InventoryItem& item) { return item.ItemId() == itemId; });
    if (entry == _items.end()) {
        throw engine::ArgumentException("There is no item in inventory with item id " + itemId.Value());
    }
    entry->SetAmount(entry->Amount() - removeAmount);
    // Taking 5 from an entry of 3 leaves -2, which also removes the entry; the missing 2 are not
    // taken from another entry of the kind.
    if (entry->Amount() <= 0) {
        _items.erase(entry);
    }
    Updated.Raise();
}

void PlayerInventory::RemoveItemUnsafe(std::uint64_t instanceId) {
    // Erasing moves the later entries down, so references obtained earlier from GetItem or
    // GetItemUnsafe must not be used afterwards.
    _items.erase(FindUnsafe(instanceId));
    Updated.Raise();
}

void PlayerInventory::Restore(std::vector<InventoryItem> items, std::uint64_t currentInstanceId) {
    _items = std::move(items);
    // The moved-in vector brings its own capacity, so the room reserved by the constructor has to
    // be reserved again.
    _items.reserve(32);
    _currentInstanceId = currentInstanceId;
}

} // namespace clawline::game
