#pragma once
// The game system of box packing: it sets the dispenser up at (0, 0, 12) and packs every run of toys the
// chain manager reports matched (it listens from its start to its shutdown). The money a box pays is drawn
// from its own seeded generator, so that a run replays from its seed.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/runtime/GameSystemBase.hpp"

#include <cstdint>
#include <random>
#include <vector>

namespace clawline::game {

class BoxBehaviour;
class BoxDispenser;
class ToyBehaviour;

class BoxingSystemManager final : public GameSystemBase<BoxingSystemManager> {
public:
    static constexpr float ZPositionOfDispenser = 12.f;
    static constexpr std::int32_t MinimumMoneyPerBox = 5;
    static constexpr std::int32_t MaximumMoneyPerBoxExcluded = 15;
    static constexpr std::uint64_t DefaultMoneySeed = 0xb0c5eed;

    // Hands a batch of toys to the current box (held for the next box when there is none).
    void PutToysInBox(const std::vector<engine::Ref<ToyBehaviour>>& toys);
    // Creates a new box from the configuration's box template.
    BoxBehaviour& GenerateNewBox();
    // A whole amount of money for one box, uniformly from 5 to 14.
    std::int32_t DrawMoneyForBox();
    // Restarts the money draws from a seed.
    void SeedMoneyRandom(std::uint64_t seed) { _moneyRandom.seed(seed); }
    // The dispenser made at initialisation; null before it or once it is gone.
    BoxDispenser* Dispenser() const noexcept;

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    engine::Subscription _runsMatched;
    engine::Ref<BoxDispenser> _boxDispenser;
    std::mt19937_64 _moneyRandom{DefaultMoneySeed};
};

} // namespace clawline::game
