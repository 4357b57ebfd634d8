// Whole frames of a busy level drawn offscreen on the software rasteriser CI has: 200 toys of two parts each
// on a winding belt, outlined and casting blob shadows, with a rope and a burst of particles. Drawn twice in
// one run: with the renderer's savings (culling, level of detail) and at full cost, the way frames were
// drawn before them. Reports the wall time per frame, the CPU time of the whole process (the rasteriser's
// threads included) and the main thread's CPU time ("main ms"), where the vertex work is done; the last frame
// of each is written beside the benchmark program (render-bench.png, render-bench-full-cost.png) so the two
// looks can be compared.
#include "AllocationCounter.hpp"

#include "engine/host/Engine.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <filesystem>

namespace clawline {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::MeshShape;

constexpr int ToyCount = 200;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Beside the benchmark program, in the build folder.
std::filesystem::path BesideProgram(const std::string& name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(name) : program.parent_path() / name;
}
constexpr float BeltHalfWidth = 0.7f;

// The belt snakes across the floor in rows, like a conveyor seen from above.
glm::vec3 BeltPoint(float along) {
    const float rowLength = 12.f;
    const int row = static_cast<int>(along / rowLength);
    const float inRow = std::fmod(along, rowLength) / rowLength;
    const float x = (row % 2 == 0 ? -6.f + 12.f * inRow : 6.f - 12.f * inRow);
    return {x, 0.f, 14.f - 2.6f * static_cast<float>(row)};
}

struct ToyKind {
    Mesh body;
    glm::vec4 colour;
    Mesh detail;
    glm::vec3 detailOffset;
    glm::vec4 detailColour;
};

const ToyKind Kinds[] = {
    {{MeshShape::Sphere, glm::vec3(0.9f)},
     {1.f, 0.84f, 0.15f, 1.f},
     {MeshShape::Cone, {0.3f, 0.35f, 0.3f}},
     {0.f, 0.2f, -0.45f},
     {1.f, 0.55f, 0.1f, 1.f}},
    {{MeshShape::Capsule, {0.7f, 1.f, 0.7f}},
     {0.35f, 0.8f, 0.3f, 1.f},
     {MeshShape::Cone, {0.25f, 0.4f, 0.25f}},
     {0.f, 0.6f, 0.f},
     {0.2f, 0.6f, 0.2f, 1.f}},
    {{MeshShape::Cylinder, {0.6f, 1.f, 0.6f}},
     {0.95f, 0.95f, 0.95f, 1.f},
     {MeshShape::Cone, {0.6f, 0.45f, 0.6f}},
     {0.f, 0.7f, 0.f},
     {0.95f, 0.2f, 0.2f, 1.f}},
    {{MeshShape::Sphere, {0.95f, 0.8f, 0.95f}},
     {0.62f, 0.35f, 0.85f, 1.f},
     {MeshShape::Torus, {0.9f, 0.15f, 0.9f}, 0.2f},
     {0.f, -0.3f, 0.f},
     {0.5f, 0.25f, 0.75f, 1.f}},
    {{MeshShape::Sphere, glm::vec3(0.9f)},
     {1.f, 0.62f, 0.72f, 1.f},
     {MeshShape::Cylinder, {0.35f, 0.2f, 0.35f}},
     {0.f, 0.f, -0.45f},
     {1.f, 0.5f, 0.6f, 1.f}},
    {{MeshShape::Sphere, glm::vec3(0.9f)},
     {0.2f, 0.55f, 1.f, 1.f},
     {MeshShape::Torus, {0.95f, 0.2f, 0.95f}, 0.1f},
     {0.f, 0.f, 0.f},
     {1.f, 1.f, 1.f, 1.f}},
    {{MeshShape::RoundedBox, {0.95f, 0.7f, 0.6f}, 0.2f},
     {0.25f, 0.75f, 0.75f, 1.f},
     {MeshShape::Cylinder, {0.08f, 0.6f, 0.08f}},
     {0.3f, 0.55f, 0.f},
     {0.2f, 0.2f, 0.25f, 1.f}},
    {{MeshShape::Sphere, {0.85f, 0.95f, 0.85f}},
     {0.95f, 0.2f, 0.25f, 1.f},
     {MeshShape::Cone, {0.5f, 0.25f, 0.5f}},
     {0.f, 0.5f, 0.f},
     {0.25f, 0.7f, 0.2f, 1.f}},
};

class BusyLevel {
public:
    BusyLevel() {
        engine::WindowSettings settings;
        settings.offscreen = true;
        window = engine::Window::Open(settings);
        if (!window) {
            return;
        }
        engine::EngineConfig config;
        config.screenSize = window->DrawableSize();
        engine = std::make_unique<engine::Engine>(config);
        engine->Scenes().RegisterScene("Bench", [](engine::Scene&) {});
        engine->Scenes().LoadScene("Bench");
        renderer = &engine->AddModule(std::make_unique<engine::Renderer>());
        BuildScenery();
        for (int i = 0; i < ToyCount; ++i) {
            toys.push_back(&BuildToy(Kinds[i % 8]));
        }
    }
    ~BusyLevel() { engine.reset(); }

    // Moves the chain along the belt and draws one frame to the end.
    void Frame(float along) {
        for (std::size_t i = 0; i < toys.size(); ++i) {
            const float at = std::fmod(along + 0.78f * static_cast<float>(i), 12.f * 10.f);
            toys[i]->GetTransform().SetPosition(BeltPoint(at) + glm::vec3(0.f, 0.55f, 0.f));
        }
        engine->Tick(1.f / 60.f);
        renderer->Finish();
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    std::vector<GameObject*> toys;

private:
    void BuildScenery() {
        Material sky("Sky", {0.98f, 0.91f, 0.8f, 1.f});
        sky.SetEmissionColor({0.49f, 0.76f, 0.98f, 1.f});
        engine::RenderSettings::SetSky(sky);
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0.f, 26.f, -15.f});
        eye.GetTransform().LookAt({0.f, 0.f, 1.5f});
        eye.AddComponent<engine::Camera>().SetFieldOfView(50.f);
        Piece(nullptr, {MeshShape::RoundedBox, {40.f, 1.f, 48.f}, 0.02f, 8}, {0.56f, 0.82f, 0.55f, 1.f},
              {0.f, -0.6f, 2.f})
            .SetCastsShadow(false);
        for (int row = 0; row < 10; ++row) {
            Piece(nullptr, {MeshShape::RoundedBox, {13.4f, 0.2f, 2.f * BeltHalfWidth}, 0.3f},
                  {0.36f, 0.38f, 0.46f, 1.f}, {0.f, 0.f, 14.f - 2.6f * static_cast<float>(row)});
        }
        GameObject& rope = GameObject::Create("Rope");
        rope.AddComponent<engine::LineRenderer>(
            std::vector<glm::vec3>{{0.f, 3.f, -6.f}, {0.5f, 2.5f, -2.f}, {1.f, 1.5f, 1.f}}, 0.15f,
            glm::vec4(0.55f, 0.4f, 0.3f, 1.f));
        GameObject& puff = GameObject::Create("Puff");
        puff.GetTransform().SetPosition({1.f, 1.5f, 1.f});
        engine::ParticleEmitterSettings smoke;
        smoke.emitCount = 40;
        smoke.duration = 1000.f;
        smoke.lifetime = 1000.f;
        smoke.speed = 0.002f;
        smoke.startSize = 0.6f;
        smoke.endSize = 0.6f;
        smoke.startColour = {1.f, 1.f, 1.f, 0.8f};
        puff.AddComponent<engine::ParticleEmitter>(smoke).Play();
    }
    GameObject& BuildToy(const ToyKind& kind) {
        GameObject& toy = GameObject::Create("Toy");
        Piece(&toy.GetTransform(), kind.body, kind.colour, {}).SetOutlined(true);
        Piece(&toy.GetTransform(), kind.detail, kind.detailColour, kind.detailOffset).SetOutlined(true);
        return toy;
    }
    MeshRenderer& Piece(engine::Transform* parent, Mesh mesh, glm::vec4 colour, glm::vec3 localPosition) {
        GameObject& object = GameObject::Create("Piece", parent);
        object.GetTransform().SetLocalPosition(localPosition);
        return object.AddComponent<MeshRenderer>(mesh, Material("Toy", colour));
    }
};

// Argument 1: with the renderer's savings; 0: at full cost.
void RenderBusyLevel(benchmark::State& state) {
    BusyLevel level;
    if (!level.renderer) {
        state.SkipWithError("offscreen GL is unavailable (SDL offscreen driver / EGL)");
        return;
    }
    const bool saving = state.range(0) != 0;
    level.renderer->SetOptions({saving, saving});
    // The first frames build the meshes and let the driver compile its shader variants.
    float along = 0.f;
    for (int frame = 0; frame < 3; ++frame) {
        level.Frame(along);
    }
    const auto before = bench::AllocationCount();
    double mainSeconds = 0.0;
    for (auto _ : state) {
        along += 0.05f;
        const double start = ThreadSeconds();
        level.Frame(along);
        mainSeconds += ThreadSeconds() - start;
    }
    const engine::RenderStats& stats = level.renderer->Stats();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["main ms"] = mainSeconds * 1000.0 / frames;
    state.counters["renderers"] = stats.instances;
    state.counters["draws"] = stats.meshDraws + stats.outlineDraws;
    state.counters["shadows"] = stats.shadows;
    state.counters["ktriangles"] = static_cast<double>(stats.triangles) / 1000.0;
    const std::string picture = saving ? "render-bench.png" : "render-bench-full-cost.png";
    engine::WritePng(level.renderer->ReadPixels(), BesideProgram(picture).string());
}
BENCHMARK(RenderBusyLevel)
    ->ArgName("saving")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace clawline
