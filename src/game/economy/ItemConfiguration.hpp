#pragma once
// The item catalogue and the upgrade table. The game registers no items; the catalogue starts empty and code
// that brings items registers their specifications.
#include "engine/core/Errors.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/economy/ItemSpecification.hpp"
#include "game/economy/UpgradeSpecifications.hpp"

#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace clawline::game {

class ItemConfiguration {
public:
    // Empties the catalogue (room for 128 kinds).
    void Initialize();
    // Adds a kind to the catalogue, replacing one with the same id.
    void RegisterItem(std::unique_ptr<ItemSpecification> entry);

    // The registered kind; an unregistered id throws engine::KeyNotFoundException.
    const ItemSpecification& GetSpecificationOfItem(const ItemId& itemId) const;
    bool IsStackable(const ItemId& itemId) const { return GetSpecificationOfItem(itemId).IsStackable(); }
    const std::string& GetIconOf(const ItemId& itemId) const { return GetSpecificationOfItem(itemId).Icon(); }
    // The registered kind as T; another kind throws std::bad_cast.
    template <typename T>
    const T& GetSpecificationOfItem(const ItemId& itemId) const {
        return dynamic_cast<const T&>(GetSpecificationOfItem(itemId));
    }
    // True and the kind when it is registered and a T; otherwise false and null.
    template <typename T>
    bool TryGetItemSpecification(const ItemId& itemId, const T*& entry) const {
        const auto it = _allItems.find(itemId);
        entry = it == _allItems.end() ? nullptr : dynamic_cast<const T*>(it->second.get());
        return entry != nullptr;
    }
    template <typename T>
    bool IsTypeOf(const ItemId& itemId) const {
        const T* entry = nullptr;
        return TryGetItemSpecification<T>(itemId, entry);
    }

    // The cost of the first record of that level; a miss throws engine::ArgumentException.
    const Resource& GetUpgradeCostOfLevel(int level) const;
    const UpgradeSpecifications& GetUpgradeSpecifications() const noexcept { return _upgradeSpecifications; }

    // Reads {"_upgradeSpecifications": {...}} and starts with an empty catalogue.
    static ItemConfiguration Load(const engine::AssetNode& node);

private:
    UpgradeSpecifications _upgradeSpecifications;
    std::unordered_map<ItemId, std::unique_ptr<ItemSpecification>, ItemId::ValueEqualityComparer,
                       ItemId::ValueEqualityComparer>
        _allItems;
};

} // namespace clawline::game
