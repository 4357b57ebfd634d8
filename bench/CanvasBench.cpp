// A busy screen of UI drawn offscreen: a route of 40 level buttons with numbers in a masked scroll view,
// a money counter with its coin, a progress bar and the cut-out cover, redrawn every frame.
#include "AllocationCounter.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"

#include <benchmark/benchmark.h>

namespace clawline {
namespace {

using engine::Image;
using engine::ImageShape;
using engine::RectTransform;

// Adds one shape under `parent`. The corner radius is set whatever the shape is, so callers pass
// none.
Image& Panel(RectTransform& parent, glm::vec2 at, glm::vec2 size, glm::vec4 colour, ImageShape shape) {
    RectTransform& rect = RectTransform::Create("Panel", &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(colour);
    image.SetShape(shape);
    image.SetCornerRadius(18.f);
    return image;
}

// Adds text that fills its parent: the anchors sit at opposite corners and the size delta is zero,
// so the label follows the parent's size and needs none of its own.
engine::Text& Label(RectTransform& parent, std::string words, float size) {
    RectTransform& rect = RectTransform::Create("Label", &parent);
    rect.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    rect.SetSizeDelta(glm::vec2(0.f));
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetText(std::move(words));
    text.SetFontSize(size);
    text.SetColor({0.15f, 0.12f, 0.2f, 1.f});
    return text;
}

void DrawBusyCanvas(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.offscreen = true;
    const std::unique_ptr<engine::Window> window = engine::Window::Open(settings);
    // Drawing needs a window even offscreen. SkipWithError only marks the run as failed, so the
    // return is what keeps the code below from using a null window.
    if (!window) {
        state.SkipWithError("offscreen GL is unavailable (SDL offscreen driver / EGL)");
        return;
    }
    engine::EngineConfig config;
    config.screenSize = window->DrawableSize();
    auto engine = std::make_unique<engine::Engine>(config);
    engine->Scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine->Scenes().LoadScene("Bench");
    engine::Renderer& renderer = engine->AddModule(std::make_unique<engine::Renderer>());
    auto overlay = std::make_unique<engine::CanvasRenderer>();
    // The reference is taken before ownership moves to the renderer, because the draw counts are
    // read through it after the loop.
    engine::CanvasRenderer& canvas = *overlay;
    renderer.AddOverlay(std::move(overlay));

    RectTransform& root = RectTransform::Create("Canvas");
    root.gameObject().AddComponent<engine::Canvas>();
    Image& view =
        Panel(root, {0.f, 0.f}, {600.f, 900.f}, {1.f, 1.f, 1.f, 0.3f}, ImageShape::RoundedRectangle);
    view.gameObject().AddComponent<engine::Mask>();
    for (int i = 0; i < 40; ++i) {
        // Four columns and ten rows: button 0 lands at (-195, -500), button 5 at (-65, -380) and
        // button 39 at (195, 580). The rows span more than the 900-unit panel, so the mask has
        // buttons to cut off.
        const glm::vec2 at(static_cast<float>(i % 4) * 130.f - 195.f,
                           static_cast<float>(i / 4) * 120.f - 500.f);
        Image& button = Panel(*view.GetRectTransform(), at, {100.f, 100.f}, {1.f, 0.6f, 0.2f, 1.f},
                              i % 3 ? ImageShape::Circle : ImageShape::RoundedRectangle);
        Label(*button.GetRectTransform(), std::to_string(i + 1), 44.f);
    }
    Image& money = Panel(root, {0.f, 520.f}, {300.f, 80.f}, {0.2f, 0.2f, 0.3f, 0.8f}, ImageShape::Circle);
    Panel(*money.GetRectTransform(), {-110.f, 0.f}, {60.f, 60.f}, {1.f, 0.8f, 0.1f, 1.f}, ImageShape::Circle)
        .SetSprite("coin");
    engine::Text& amount = Label(*money.GetRectTransform(), "1250", 48.f);
    Image& bar =
        Panel(root, {0.f, -520.f}, {500.f, 40.f}, {0.3f, 0.8f, 0.4f, 1.f}, ImageShape::RoundedRectangle);
    RectTransform& hole = RectTransform::Create("Hole", &root);
    hole.SetSizeDelta({400.f, 400.f});
    hole.gameObject().AddComponent<engine::InverseMask>();
    // The cover is ten times the hole's size each way, so it reaches far past the cut-out.
    Panel(hole, {0.f, 0.f}, {4000.f, 4000.f}, {0.1f, 0.1f, 0.2f, 1.f}, ImageShape::Rectangle);

    int frame = 0;
    const auto step = [&] {
        ++frame;
        // The fill changes on each frame, so no two frames in a row are the same: frame 1 gives
        // 0.01, frame 99 gives 0.99 and frame 100 starts again at 0.
        bar.SetFillAmount(static_cast<float>(frame % 100) / 100.f);
        engine->Tick(1.f / 60.f);
        // Finishing inside the step keeps the drawing within the iteration that is timed.
        renderer.Finish();
    };
    // One frame runs before the count is read, so first-frame allocations stay out of the average.
    step();
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["draws"] = canvas.Stats().draws;
    state.counters["quads"] = canvas.Stats().quads;
    engine::WritePng(renderer.ReadPixels(), "canvas-bench.png");
    (void)amount;
    // The engine is destroyed while its window is still open. `renderer` and `canvas` dangle from
    // here on, so the counters and the picture have to be taken first.
    engine.reset();
}
BENCHMARK(DrawBusyCanvas)
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace clawline
