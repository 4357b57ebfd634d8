#include "AllocationCounter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/gamecycle/LevelConfiguration.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/GameBootstrap.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <benchmark/benchmark.h>

#include <random>

namespace clawline {
namespace {

// A headless level of 150 toys of four kinds on the longest conveyor, started and ready to tick.
class LevelOf150Toys {
public:
    LevelOf150Toys() {
        game::GameBootstrap::RegisterContent(engine);
        std::mt19937 random(7);
        const game::ToyId kinds[] = {game::ToyId::Duck, game::ToyId::Dinosaur, game::ToyId::Rocket,
                                     game::ToyId::Octopus};
        game::LevelSpecification level;
        level.LevelName = game::LevelId::Level000;
        level.ConveyorIndexToUse = game::ConveyorId::Conveyor8;
        level.BaseChainFlowSpeed = 1.2f;
        while (level.BallsToSpawn.size() < 150) {
            const game::ToyId kind = kinds[random() % 4];
            level.BallsToSpawn.insert(level.BallsToSpawn.end(), 1 + random() % 2, kind);
        }
        level.BallsToSpawn.resize(150);
        engine.Resources().Register<game::LevelConfiguration>("LevelConfiguration", [level] {
            return std::make_unique<game::LevelConfiguration>(game::LevelConfiguration::FromLevels({level}));
        });
        game::GameBootstrap::Boot(engine, "Gameplay");
        game::LevelManager::Instance()->StartLevel();
    }

    // A frame of play; every 45th frame the finger goes down on a toy (grab, then drop), the next it lifts.
    void Frame() {
        if (_frame % 45 == 0) {
            _tapAt = NextTarget();
            if (_tapAt) {
                engine.GetInput().Report(0, *_tapAt, true);
            }
        } else if (_frame % 45 == 1 && _tapAt) {
            engine.GetInput().Report(0, *_tapAt, false);
        }
        ++_frame;
        engine.Tick(1.f / 60.f);
    }

    engine::Engine engine;

private:
    std::optional<glm::vec2> NextTarget() {
        game::ZumaChainBehaviour* chain = game::ZumaSystemManager::Instance()->MainChain();
        if (!chain || chain->Toys().size() < 4) {
            return std::nullopt;
        }
        const auto& toys = chain->Toys();
        const std::size_t index = (_frame / 45) % 2 == 0 ? toys.size() - 1 : toys.size() / 2;
        const glm::vec3 screen =
            engine::Camera::Main()->WorldToScreenPoint(toys[index]->transform().Position());
        return glm::vec2(screen);
    }

    std::uint64_t _frame = 0;
    std::optional<glm::vec2> _tapAt;
};

// The whole gameplay frame (chain, claw, boxes, tweens, routines) while a level of 150 toys is played with
// taps.
void LevelOf150ToysPlayedWithTaps(benchmark::State& state) {
    LevelOf150Toys level;
    std::uint64_t allocatingFrames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto before = bench::AllocationCount();
        level.Frame();
        const auto made = bench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames that allocate"] = static_cast<double>(allocatingFrames) / frames;
}
BENCHMARK(LevelOf150ToysPlayedWithTaps)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// Toys in the scene, counted into a buffer kept across calls (so counting allocates nothing).
std::size_t CountToys(engine::Engine& engine, std::vector<game::ToyBehaviour*>& scratch) {
    scratch.clear();
    engine.GetWorld().FindComponents(scratch, true);
    return scratch.size();
}

// A steady frame of a running level: the belt is full, the chain rolls, nobody taps. Making a toy at the
// producer allocates it; every other frame allocates nothing.
void SteadyFrameOfARunningLevel(benchmark::State& state) {
    LevelOf150Toys level;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        level.engine.Tick(1.f / 60.f);
    }
    std::vector<game::ToyBehaviour*> toys;
    toys.reserve(1024);
    std::uint64_t steadyFrames = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t spawningFrames = 0;
    for (auto _ : state) {
        const std::size_t toysBefore = CountToys(level.engine, toys);
        const auto before = bench::AllocationCount();
        level.engine.Tick(1.f / 60.f);
        const auto made = bench::AllocationCount() - before;
        if (CountToys(level.engine, toys) == toysBefore) {
            ++steadyFrames;
            steadyAllocations += made;
        } else {
            ++spawningFrames;
        }
    }
    state.counters["allocs/steady frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["frames that made a toy"] = static_cast<double>(spawningFrames);
}
BENCHMARK(SteadyFrameOfARunningLevel)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace clawline
