#pragma once
// One authored level: what the chain is built from, on which conveyor, how fast, and what it introduces.
#include "engine/resources/AssetNode.hpp"
#include "game/economy/ConveyorId.hpp"
#include "game/economy/EnvironmentId.hpp"
#include "game/economy/FeatureId.hpp"
#include "game/economy/LevelId.hpp"
#include "game/economy/LevelType.hpp"
#include "game/economy/ToyId.hpp"
#include "game/economy/TutorialId.hpp"

#include <vector>

namespace clawline::game {

struct LevelSpecification {
    // What a level may ask for: more toys than this never leave the producer within a play, and a faster
    // chain outruns the claw.
    static constexpr std::size_t MaximumToyCount = 500;
    static constexpr float MinimumChainFlowSpeed = 0.01f;
    static constexpr float MaximumChainFlowSpeed = 10.f;

    int LevelOrder = 0;
    LevelId LevelName{std::string("Level000")};
    game::LevelType LevelType = game::LevelType::Default;
    bool RandomizeColors = false;
    TutorialId TutorialToShow = TutorialId::None;
    FeatureId FeatureToShow = FeatureId::None;
    std::vector<ToyId> BallsToSpawn;
    ConveyorId ConveyorIndexToUse{std::string("Conveyor1")};
    float BaseChainFlowSpeed = 1.f;
    std::vector<int> HiddenToyIntervalAsPercentage;
    game::EnvironmentId EnvironmentId = game::EnvironmentId::EnvironmentId1;

    // Appends `count` toys of one kind to the toys to spawn.
    void AddBalls(ToyId toyId, int count);

    static LevelSpecification Load(const engine::AssetNode& node);
};

} // namespace clawline::game
