#pragma once
// Drawing offscreen through SDL's offscreen driver (EGL on Mesa's software rasteriser in CI): an engine with
// one empty scene and the renderer, and a place for the pictures people look at afterwards.
#include "engine/host/Engine.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace clawline::engine {

// Pictures are kept beside the test program in the build folder (CI keeps them as artefacts).
inline std::filesystem::path PicturePath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(name) : program.parent_path() / name;
}

// How many distinct colours (at 4 bits a channel) a grid of every 8th pixel shows: a blank or nearly
// blank picture shows a handful.
inline std::size_t DistinctColours(const RenderImage& image) {
    std::set<std::uint32_t> distinct;
    for (int y = 0; y < image.size.y; y += 8) {
        for (int x = 0; x < image.size.x; x += 8) {
            const glm::u8vec4 p = image.PixelAt({x, y});
            distinct.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
        }
    }
    return distinct.size();
}

// Opens an offscreen window of the size; null when this machine cannot draw offscreen.
inline std::unique_ptr<Window> OpenOffscreenWindow(glm::ivec2 size) {
    WindowSettings settings;
    settings.size = size;
    settings.offscreen = true;
    return Window::Open(settings);
}

// The renderer of a picture over a playing game. A picture is read from one frame, and drawing every frame
// the game plays on the way there costs many times more than playing it under the sanitizers: so the frames
// played through Play are drawn only at the last.
class PictureRenderer final : public EngineModule {
public:
    PictureRenderer() : _renderer(std::make_unique<Renderer>()) {}
    Renderer& Drawing() noexcept { return *_renderer; }
    void Render() override {
        if (_drawing) {
            _renderer->Render();
        }
    }
    // Plays this many frames of 1/60 s and draws the last one.
    void Play(Engine& engine, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            _drawing = frame == frames - 1;
            engine.Tick(1.f / 60.f);
        }
        _drawing = false;
    }

private:
    std::unique_ptr<Renderer> _renderer;
    bool _drawing = false;
};

// The picture of a game's screen: the scene with the UI drawn over it, added to the engine.
inline PictureRenderer& AddGamePicture(Engine& engine) {
    PictureRenderer& picture = engine.AddModule(std::make_unique<PictureRenderer>());
    picture.Drawing().AddOverlay(std::make_unique<CanvasRenderer>());
    return picture;
}

class OffscreenRenderTest : public testing::Test {
protected:
    // Opens the window, the engine with an empty scene and the renderer; skips the test when it cannot draw.
    void OpenOffscreen(glm::ivec2 size) {
        window = OpenOffscreenWindow(size);
        if (!window) {
            GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
        }
        EngineConfig config;
        config.screenSize = window->DrawableSize();
        engine = std::make_unique<Engine>(config);
        engine->Scenes().RegisterScene("Test", [](Scene&) {});
        engine->Scenes().LoadScene("Test");
        renderer = &engine->AddModule(std::make_unique<Renderer>());
    }
    void TearDown() override {
        engine.reset();
        RenderSettings::SetSky(Material("DefaultSky", {0.72f, 0.86f, 1.f, 1.f}));
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
};

} // namespace clawline::engine
