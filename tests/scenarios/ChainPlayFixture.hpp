#pragma once
// The real game booted headless into the gameplay scene with a catalogue of one level whose toys the test
// chooses, played on the first conveyor layout, with the boxes running. The test drives the chain manager's
// actions directly, as the claw would.
#include "GameRunFixture.hpp"

#include "engine/resources/AssetNode.hpp"
#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/content/BoxingContent.hpp"
#include "game/content/ChainManagerContent.hpp"
#include "game/content/ClawContent.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/ToysContent.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>

namespace clawline::game {

class ChainPlayFixture : public GameRunFixture {
protected:
    // Boots into a level of these toys (front-most first) at this normal speed, and starts it.
    void Play(const std::vector<ToyId>& balls, float normalSpeed,
              const std::vector<int>& hiddenIntervals = {}) {
        engine::ResourceStore& resources = engine.Resources();
        LevelSpecification level;
        level.LevelName = LevelId::Level000;
        level.BallsToSpawn = balls;
        level.BaseChainFlowSpeed = normalSpeed;
        level.HiddenToyIntervalAsPercentage = hiddenIntervals;
        resources.Register<LevelConfiguration>("LevelConfiguration", [level] {
            return std::make_unique<LevelConfiguration>(LevelConfiguration::FromLevels({level}));
        });
        Boot();
        LevelManager::Instance()->StartLevel();
        Tick();
    }

    ZumaSystemManager& Chain() { return *ZumaSystemManager::Instance(); }
    ZumaChainBehaviour& ChainAt(std::size_t index) { return *Chain().ToyChains().at(index); }
    // The kinds of every chain, the one nearest the producer first, each front-most first.
    std::vector<std::vector<ToyId>> Kinds() {
        std::vector<std::vector<ToyId>> kinds;
        for (const auto& chain : Chain().ToyChains()) {
            kinds.emplace_back();
            for (const auto& toy : chain->Toys()) {
                kinds.back().push_back(toy->Id());
            }
        }
        return kinds;
    }
    // Plays until every toy is spawned and the chain has slowed to its normal speed.
    void SpawnEverything() {
        TickUntil([&] {
            return !Chain().ThereAreBallsToSpawn() &&
                   Chain().CurrentChainSpeedMode() == ChainSpeedMode::Normal;
        });
    }
    ToyBehaviour& ToyAt(std::size_t chain, std::size_t index) { return *ChainAt(chain).Toys().at(index); }
    // Grabs the run of the toy and releases it beside the target, as the claw would.
    void Move(ToyBehaviour& grabbed, ToyBehaviour& target, bool inFront) {
        ToyList held = Chain().GetBallAndItsSameTypeOfAvailableNeighbours(grabbed);
        Chain().AddToysOnToys(target, held, inFront);
    }
    // Plays until the action and everything following from it has ended.
    void FinishTheAction() {
        TickUntil([&] { return !Chain().ActionInPlace; }, 10.0);
    }
};

} // namespace clawline::game
