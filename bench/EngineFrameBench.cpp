/*
 * Times whole engine ticks over a scene filled with moving components and reports the heap
 * allocations per tick. One tick runs before the count is read, so the work of a first frame is
 * left out of both the time and the average.
 */
#include "AllocationCounter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <benchmark/benchmark.h>

namespace clawline {
namespace {

class Spinner : public engine::Component {
protected:
    void Update() override {
        // Each update moves the object by 0.01 along z, so no tick finds its transform unchanged.
        transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(0.f, 0.f, 0.01f));
    }
};

// One headless frame of a scene with many updating components; a steady frame allocates nothing.
void EngineTickWithComponents(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("spinner").AddComponent<Spinner>();
    }
    engine.Tick(1.f / 60.f);
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        engine.Tick(1.f / 60.f);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EngineTickWithComponents)->Arg(1000);

} // namespace
} // namespace clawline
