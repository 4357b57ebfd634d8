#pragma once
// The player's inventory inside the saved record: the currencies, the owned items and the number the next new
// item entry receives. Only the currencies are used by the game; the item rules keep saved records
// compatible and behave as defined when items are used.
#include "engine/core/Event.hpp"
#include "game/economy/InventoryItem.hpp"
#include "game/economy/ResourceContainer.hpp"

#include <cstdint>
#include <vector>

namespace clawline::game {

class PlayerInventory {
public:
    PlayerInventory() { _items.reserve(32); }
    PlayerInventory(const PlayerInventory&) = delete;
    PlayerInventory& operator=(const PlayerInventory&) = delete;

    // Raised after every item change, and after every currency change once Initialize has run.
    engine::Event<> Updated;

    ResourceContainer& Currencies() noexcept { return _currencies; }
    const ResourceContainer& Currencies() const noexcept { return _currencies; }
    // Passes currency updates on as inventory updates.
    void Initialize();

    // Adds units and returns the number of the entry that took them: a stackable kind joins its first entry,
    // anything else gets a new entry under the next number. The kind must be in the item catalogue.
    std::uint64_t AddItem(const ItemId& itemId, int amount, int level);
    // The units of the kind over all its entries; 0 when there are none.
    int GetItemAmount(const ItemId& itemId) const;
    // The entry with that number; a miss throws engine::ArgumentException.
    InventoryItem& GetItemUnsafe(std::uint64_t instanceId);
    const IReadOnlyInventoryItem& GetItem(std::uint64_t instanceId);
    const game::ItemId& GetItemIdOf(std::uint64_t instanceId);
    void SetItemLevelUnsafe(std::uint64_t instanceId, int newLevel);
    // Takes units from the first entry of the kind and removes the entry once it holds none; a kind not held
    // throws engine::ArgumentException.
    void RemoveItemUnsafe(const ItemId& itemId, int removeAmount);
    // Removes the entry with that number; a miss throws engine::ArgumentException.
    void RemoveItemUnsafe(std::uint64_t instanceId);

    // The entries in the order they were added.
    const std::vector<InventoryItem>& Items() const noexcept { return _items; }
    std::uint64_t CurrentInstanceId() const noexcept { return _currentInstanceId; }

    // Restores saved items and the counter (reading a saved record).
    void Restore(std::vector<InventoryItem> items, std::uint64_t currentInstanceId);

private:
    std::vector<InventoryItem>::iterator FindUnsafe(std::uint64_t instanceId);

    ResourceContainer _currencies;
    std::vector<InventoryItem> _items;
    std::uint64_t _currentInstanceId = 0;
    engine::Subscription _onCurrenciesUpdated;
};

} // namespace clawline::game
