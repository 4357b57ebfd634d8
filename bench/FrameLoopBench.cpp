/*
 * Times LoopHelper's update dispatch by calling it directly, without an engine tick, and reports
 * the heap allocations per dispatch. The callbacks only raise a shared counter, so nearly all the
 * time measured is the dispatch itself.
 */
#include "AllocationCounter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/runtime/LoopHelper.hpp"

#include <benchmark/benchmark.h>

namespace clawline {
namespace {

// One frame-update dispatch over registered system hooks; the dispatch itself allocates nothing.
void FrameLoopDispatch(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Bench");
    auto& helper = engine::GameObject::Create("LoopHelper").AddComponent<game::LoopHelper>();
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // The callback refers to the local counter, which must outlive each dispatch. Names differ
        // by index: System0, System1 and so on.
        helper.RegisterUpdateCallback([&calls] { ++calls; }, "System" + std::to_string(i));
    }
    helper.DispatchUpdate(); // the registrations join
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        helper.DispatchUpdate();
    }
    benchmark::DoNotOptimize(calls);
    state.counters["allocs/dispatch"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameLoopDispatch)->Arg(17)->Arg(1000);

} // namespace
} // namespace clawline
