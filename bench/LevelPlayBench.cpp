#include "AllocationCounter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

namespace clawline {
namespace {

// An asset folder like the game's, with the longest conveyor stretched `scale` times about the play area's
// centre so that a belt can hold every toy of a long level. Layouts are read only from below the asset
// folder, so the stretched one goes into a folder of its own that links every other asset to the game's.
std::filesystem::path StretchedAssets(float scale) {
    namespace fs = std::filesystem;
    const fs::path assets = engine::AssetNode::AssetDirectory();
    const fs::path folder = fs::temp_directory_path() / "clawline-bench-assets";
    fs::remove_all(folder);
    fs::create_directories(folder / "conveyors");
    for (const fs::directory_entry& entry : fs::directory_iterator(assets)) {
        if (entry.path().filename() != "conveyors") {
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(assets / "conveyors")) {
        if (entry.path().filename() != "Conveyor8.json") {
            fs::create_symlink(entry.path(), folder / "conveyors" / entry.path().filename());
        }
    }
    engine::Json conveyor = engine::AssetNode::ReadFile("conveyors/Conveyor8.json").Raw();
    for (engine::Json& point : conveyor["PathPoints"]) {
        for (const char* field : {"Tangent1", "Tangent2", "Position"}) {
            for (engine::Json& axis : point[field]) {
                axis = axis.get<double>() * scale;
            }
        }
    }
    std::ofstream(folder / "conveyors" / "Conveyor8.json") << conveyor.dump();
    return folder;
}

// A headless level of 150 toys of four kinds on the longest conveyor, started and ready to tick. With a
// stretch above 1 the belt is made long enough to hold all 150 at once.
class LevelOf150Toys {
public:
    explicit LevelOf150Toys(float beltStretch = 1.f) {
        game::GameBootstrap::RegisterContent(engine);
        if (beltStretch != 1.f) {
            engine::AssetNode::SetAssetDirectory(StretchedAssets(beltStretch));
        }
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
    [[gnu::noinline]] void Frame() {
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

    // Whether the next frame puts the finger down or lifts it.
    bool NextFrameTaps() const { return _frame % 45 <= 1; }

    ~LevelOf150Toys() { engine::AssetNode::SetAssetDirectory(_assets); }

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

    std::filesystem::path _assets = engine::AssetNode::AssetDirectory();
    std::uint64_t _frame = 0;
    std::optional<glm::vec2> _tapAt;
};

// The whole gameplay frame (chain, claw, boxes, tweens, routines) while a level of 150 toys is played with
// taps. A quiet frame is one with no tap that makes and loses no game object; what such a frame still
// allocates comes from what earlier taps set going (a toy leaning as the chain speeds up, toys tweened into a
// box), not from the frame loop.
void LevelOf150ToysPlayedWithTaps(benchmark::State& state) {
    LevelOf150Toys level;
    std::uint64_t allocatingFrames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietAllocations = 0;
    for (auto _ : state) {
        const bool taps = level.NextFrameTaps();
        const std::size_t objects = level.engine.GetWorld().Objects().size();
        const auto before = bench::AllocationCount();
        level.Frame();
        const auto made = bench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        if (!taps && level.engine.GetWorld().Objects().size() == objects) {
            ++quietFrames;
            quietAllocations += made;
        }
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames that allocate"] = static_cast<double>(allocatingFrames) / frames;
    state.counters["quiet frames"] = static_cast<double>(quietFrames) / frames;
    state.counters["allocs/quiet frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
}
BENCHMARK(LevelOf150ToysPlayedWithTaps)->Iterations(3600)->Unit(benchmark::kMicrosecond);

// Toys in the scene, counted into a buffer kept across calls (so counting allocates nothing).
std::size_t CountToys(engine::Engine& engine, std::vector<game::ToyBehaviour*>& scratch) {
    scratch.clear();
    engine.GetWorld().FindComponents(scratch, true);
    return scratch.size();
}

// One tick of the steady level, kept out of line so that tools/callgrind-frame.sh can count its
// instructions alone.
[[gnu::noinline]] void SteadyTick(engine::Engine& engine) {
    engine.Tick(1.f / 60.f);
}

// A steady frame of a running level: all 150 toys are on a belt long enough to hold them, the chain rolls,
// nobody taps. Only the tick is timed; the toys are counted outside it to show that no frame made or lost
// one.
void SteadyFrameOfARunningLevel(benchmark::State& state) {
    LevelOf150Toys level(3.5f);
    std::vector<game::ToyBehaviour*> toys;
    toys.reserve(1024);
    // The producer fills the belt; wait until the last toy has been made and a second has passed.
    for (int frame = 0, still = 0; frame < 120 * 60 && still < 60; ++frame) {
        const std::size_t before = CountToys(level.engine, toys);
        level.engine.Tick(1.f / 60.f);
        still = CountToys(level.engine, toys) == before && before == 150 ? still + 1 : 0;
    }
    const std::size_t liveToys = CountToys(level.engine, toys);
    std::uint64_t allocations = 0;
    std::uint64_t changedFrames = 0;
    for (auto _ : state) {
        const std::size_t toysBefore = CountToys(level.engine, toys);
        const auto before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        SteadyTick(level.engine);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::AllocationCount() - before;
        changedFrames += CountToys(level.engine, toys) == toysBefore ? 0 : 1;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["live toys"] = static_cast<double>(liveToys);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames that made or lost a toy"] = static_cast<double>(changedFrames);
}
BENCHMARK(SteadyFrameOfARunningLevel)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace clawline
