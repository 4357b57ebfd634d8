#pragma once
// The authored upgrade table of items: for each level, the fragments it needs and what it costs.
#include "engine/resources/AssetNode.hpp"
#include "game/economy/Resource.hpp"

#include <vector>

namespace clawline::game {

class UpgradeSpecifications {
public:
    struct LevelSpecification {
        int Level = 0;
        int RequiredFragmentAmount = 0;
        Resource UpgradeCost{ResourceType::Money, 0};
    };

    std::vector<LevelSpecification> LevelSpecifications;

    // Reads {"LevelSpecifications": [{"Level", "RequiredFragmentAmount", "UpgradeCost": {"Type",
    // "Amount"}}]}.
    static UpgradeSpecifications Load(const engine::AssetNode& node);
};

} // namespace clawline::game
