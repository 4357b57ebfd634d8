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
#include "game/gamecycle/LevelConfiguration.hpp"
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

class ToyChainFixture : public GameRunFixture {
protected:
    // Boots into a level of these toys (front-most first) at this normal speed, and starts it.
    void Play(const std::vector<ToyId>& balls, float normalSpeed,
              const std::vector<int>& hiddenIntervals = {}) {
        engine::ResourceStore& resources = engine.Resources();
        content::RegisterConveyorContent(resources);
        content::RegisterToysContent(resources);
        content::RegisterClawContent(resources);
        content::RegisterBoxingContent(resources);
        content::RegisterChainManagerContent(resources);
        // Until the start-up configuration names the boxes, hand them their asset here.
        content::RegisterSystem(resources, "GameConfiguration", [&resources](engine::GameObject& object) {
            GameConfiguration::Assets assets;
            assets.levelConfiguration = &resources.Load<LevelConfiguration>("LevelConfiguration");
            assets.itemConfiguration = &resources.Load<ItemConfiguration>("ItemConfiguration");
            assets.soundConfiguration = &resources.Load<SoundConfiguration>("SoundConfiguration");
            assets.particleConfiguration = &resources.Load<ParticleConfiguration>("ParticleConfiguration");
            assets.environmentSystemConfiguration =
                &resources.Load<EnvironmentSystemConfiguration>("EnvironmentSystemConfiguration");
            assets.zumaSystemConfiguration =
                &resources.Load<ZumaSystemConfiguration>("ZumaSystemConfiguration");
            assets.boxingSystemConfiguration =
                &resources.Load<BoxingSystemConfiguration>("BoxingSystemConfiguration");
            object.AddComponent<GameConfiguration>(assets);
        });
        LevelSpecification spec;
        spec.LevelName = LevelId::Level000;
        spec.BallsToSpawn = balls;
        spec.BaseChainFlowSpeed = normalSpeed;
        spec.HiddenToyIntervalAsPercentage = hiddenIntervals;
        resources.Register<LevelConfiguration>("LevelConfiguration", [spec] {
            return std::make_unique<LevelConfiguration>(LevelConfiguration::FromLevels({spec}));
        });
        resources.Register<GameSystemConfiguration>("GameSystemsConfig", [&resources] {
            engine::AssetNode authored = engine::AssetNode::ReadFile("GameSystemsConfig.json");
            engine::Json json = authored.Raw();
            engine::Json& scene = json["_gameSceneSystems"];
            if (std::find(scene.begin(), scene.end(), "Systems/BoxingSystemManager") == scene.end()) {
                auto chain = std::find(scene.begin(), scene.end(), "Systems/ZumaSystemManager");
                scene.insert(chain + 1, "Systems/BoxingSystemManager");
            }
            return std::make_unique<GameSystemConfiguration>(GameSystemConfiguration::Load(
                engine::AssetNode::FromJson(std::move(json), "GameSystemsConfig.json"), resources));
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
