/*
 * Reads the upgrade table from an asset and keeps the catalogue of item kinds. The two are
 * independent: loading fills the table and leaves the catalogue empty until RegisterItem adds to
 * it. The catalogue owns its specifications and lends them out by reference.
 */
#include "game/economy/ItemConfiguration.hpp"

#include <cstdint>

namespace clawline::game {

UpgradeSpecifications UpgradeSpecifications::Load(const engine::AssetNode& node) {
    UpgradeSpecifications specifications;
    const engine::AssetNode levels = node["LevelSpecifications"];
    for (std::size_t i = 0; i < levels.Size(); ++i) {
        const engine::AssetNode level = levels[i];
        const engine::AssetNode cost = level["UpgradeCost"];
        // Negative fragments or costs would pay the player for an upgrade.
        specifications.LevelSpecifications.push_back(
            {level["Level"].AsWithin(0, INT32_MAX), level["RequiredFragmentAmount"].AsWithin(0, INT32_MAX),
             Resource(ResourceType(cost["Type"].As<std::string>()), cost["Amount"].AsWithin(0, INT32_MAX))});
    }
    return specifications;
}

void ItemConfiguration::Initialize() {
    // Destroys the owned specifications, so references lent earlier end here. The upgrade table is
    // untouched.
    _allItems.clear();
    _allItems.reserve(128);
}

void ItemConfiguration::RegisterItem(std::unique_ptr<ItemSpecification> entry) {
    // The entry must not be null, since its key is read from it. Replacing a kind destroys the
    // former specification, and references to that one with it.
    const ItemId id = entry->Id();
    _allItems.insert_or_assign(id, std::move(entry));
}

const ItemSpecification& ItemConfiguration::GetSpecificationOfItem(const ItemId& itemId) const {
    const auto it = _allItems.find(itemId);
    if (it == _allItems.end()) {
        throw engine::KeyNotFoundException("The given key '" + itemId.Value() +
                                           "' was not present in the dictionary.");
    }
    return *it->second;
}

const Resource& ItemConfiguration::GetUpgradeCostOfLevel(int level) const {
    // Matches the Level field, not the position, so records may come in any order: with levels 1,
    // 2 and 5, asking for 5 gives the third record and asking for 3 throws.
    for (const auto& entry : _upgradeSpecifications.LevelSpecifications) {
        if (entry.Level == level) {
            return entry.UpgradeCost;
        }
    }
    throw engine::ArgumentException("No entry for Level [" + std::to_string(level) +
                                    "] in [LevelSpecifications]");
}

ItemConfiguration ItemConfiguration::Load(const engine::AssetNode& node) {
    ItemConfiguration configuration;
    configuration._upgradeSpecifications = UpgradeSpecifications::Load(node["_upgradeSpecifications"]);
    configuration.Initialize();
    return configuration;
}

} // namespace clawline::game
