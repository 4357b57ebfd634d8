/*
 * Times the tween manager's update alone for three loads: local moves, plain values and sequences.
 * Each benchmark hands a maker to one shared runner, which builds the scene, calls the maker once
 * per index, ticks once and then times the updates.
 */
#include "AllocationCounter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

#include <benchmark/benchmark.h>

namespace clawline {
namespace {

// One tween update of many running tweens; endless yoyo loops keep every frame the same, and a steady frame
// allocates nothing.
template <typename Make>
void RunTweenUpdate(benchmark::State& state, Make make) {
    // The engine comes first because the makers create game objects and tweens without being
    // handed one.
    engine::Engine engine;
    engine.Scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        make(i);
    }
    engine.Tick(1.f / 60.f); // starts every tween and sets the frame's clock
    auto& manager = *engine.FindModule<engine::TweenManager>();
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        // Calling the manager instead of Tick keeps the rest of the frame out of the time.
        manager.Update();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(state.range(0));
    // Gives a rate per tween: 500 iterations over 10,000 tweens count as 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void TweenUpdateLocalMoves(benchmark::State& state) {
    RunTweenUpdate(state, [](int i) {
        auto& toy = engine::GameObject::Create("toy");
        engine::Tween::LocalMove(toy, glm::vec3(static_cast<float>(i % 100), 1.f, 2.f), 1.f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}
BENCHMARK(TweenUpdateLocalMoves)->Arg(10000);

void TweenUpdateValues(benchmark::State& state) {
    // Static storage lets the maker below use the vector without a capture.
    static std::vector<float> values;
    // The vector gets its full size before any tween exists, since the callbacks keep pointers
    // into it that a reallocation would break.
    values.assign(static_cast<std::size_t>(state.range(0)), 0.f);
    RunTweenUpdate(state, [](int i) {
        float* value = &values[static_cast<std::size_t>(i)];
        engine::Tween::Value(0.f, 1.f, 1.f, [value](float v) {
            *value = v;
        }).SetLoops(-1, engine::LoopType::Yoyo);
    });
}
BENCHMARK(TweenUpdateValues)->Arg(10000);

void TweenUpdateSequences(benchmark::State& state) {
    RunTweenUpdate(state, [](int) {
        auto& toy = engine::GameObject::Create("toy");
        // One loop lasts 0.4 + 0.4 + 0.25 = 1.05 seconds, and each sequence counts as one item.
        engine::Tweens::Sequence()
            .Append(engine::Tween::ScaleX(toy, 2.f, 0.4f))
            .Append(engine::Tween::ScaleY(toy, 2.f, 0.4f).SetEase(engine::Ease::OutBack))
            .AppendInterval(0.25f)
            .Link(toy)
            .SetLoops(-1);
    });
}
BENCHMARK(TweenUpdateSequences)->Arg(1000);

} // namespace
} // namespace clawline
