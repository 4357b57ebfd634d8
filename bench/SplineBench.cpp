#include "AllocationCounter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/spline/PathFollower.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace clawline {
namespace {

// A winding conveyor of about 200 units: a zigzag of smooth-mirrored points.
void LayConveyor(engine::SplinePath& path) {
    std::vector<engine::SplinePoint> points;
    for (int i = 0; i <= 10; ++i) {
        engine::SplinePoint point;
        point.position = {19.f * static_cast<float>(i) - 95.f, 0.f, i % 2 == 0 ? -3.f : 3.f};
        point.handleOut = point.position + glm::vec3(6.f, 0.f, 0.f);
        points.push_back(point);
    }
    path.SetPoints(points);
    path.Rebuild();
}

// One headless frame of 1,000 toys riding one conveyor; a follower that reaches an end turns round so that
// every frame moves every toy. A steady frame allocates nothing.
void SplineFollowersTick(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Bench");
    auto& path = engine::GameObject::Create("conveyor").AddComponent<engine::SplinePath>();
    LayConveyor(path);
    std::vector<engine::Subscription> turns;
    for (int i = 0; i < state.range(0); ++i) {
        auto& follower = engine::GameObject::Create("toy").AddComponent<engine::PathFollower>();
        follower.SetSpline(path);
        follower.SetOffset({0.f, 0.9f});
        follower.SetFraction(static_cast<double>(i) / static_cast<double>(state.range(0)));
        follower.SetSpeed(i % 2 == 0 ? 10.f : -10.f);
        turns.push_back(follower.ReachedEnd.Subscribe(
            [&follower](engine::PathEnd) { follower.SetSpeed(-follower.Speed()); }));
    }
    engine.Tick(1.f / 60.f);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        engine.Tick(1.f / 60.f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["length"] = path.Length();
}
BENCHMARK(SplineFollowersTick)->Arg(1000);

} // namespace
} // namespace clawline
