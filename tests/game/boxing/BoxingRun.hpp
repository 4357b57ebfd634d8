#pragma once
// The real game booted headless into the gameplay scene (its level left unstarted, so the chain stays quiet),
// with the box packing in its place after the chain manager, and loose toys to hand to the boxes.
#include "scenarios/GameRunFixture.hpp"

#include "engine/physics/SphereCollider.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/spline/PathFollower.hpp"
#include "game/boxing/BoxBehaviour.hpp"
#include "game/boxing/BoxDispenser.hpp"
#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/content/BoxingContent.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace clawline::game {

class BoxingRun : public GameRunFixture {
protected:
    static constexpr std::uint64_t Seed = 20240601;

    BoxingRun() {
        Boot();
        Boxing().SeedMoneyRandom(Seed);
        packingStarted = BoxBehaviour::PackingStarted().Subscribe([this](glm::vec3 position) {
            packings.push_back({engine.GetClock().time, position, Money()});
        });
    }

    static BoxingSystemManager& Boxing() { return *BoxingSystemManager::Instance(); }
    static BoxDispenser& Dispenser() { return *Boxing().Dispenser(); }
    static BoxBehaviour* CurrentBox() { return Dispenser().CurrentBox(); }
    static std::int32_t Money() {
        return PlayerDataController::Instance()->Currencies()[ResourceType::Money];
    }
    static void SetActionInPlace(bool inPlace) { ZumaSystemManager::Instance()->ActionInPlace = inPlace; }

    // A toy off the conveyor at a path fraction, standing at a world position.
    static ToyBehaviour& MakeToy(double pathFraction, const glm::vec3& position = {0.f, 0.9f, 4.f}) {
        engine::GameObject& object = engine::GameObject::Create("LooseToy");
        auto& follower = object.AddComponent<engine::PathFollower>();
        auto& collider = object.AddComponent<engine::SphereCollider>();
        auto& toy = object.AddComponent<ToyBehaviour>();
        toy.SetParts(follower, collider, content::BuildHideBox(object.GetTransform()));
        follower.SetFraction(pathFraction);
        object.GetTransform().SetPosition(position);
        return toy;
    }
    static std::vector<engine::Ref<ToyBehaviour>> MakeBatch(const std::vector<double>& pathFractions) {
        std::vector<engine::Ref<ToyBehaviour>> batch;
        for (std::size_t i = 0; i < pathFractions.size(); ++i) {
            batch.emplace_back(MakeToy(pathFractions[i], {static_cast<float>(i) - 2.f, 0.9f, 4.f}));
        }
        return batch;
    }
    // Ticks until the current box has come in and can take toys.
    void WaitForReadyBox() {
        TickUntil([] { return CurrentBox() != nullptr; }, 2.0);
        TickSeconds(BoxDispenser::BoxArrivalSeconds + 0.05);
    }

    struct Packing {
        double time;
        glm::vec3 position;
        std::int32_t moneyWhenRaised;
    };
    std::vector<Packing> packings;
    engine::Subscription packingStarted;
};

} // namespace clawline::game
