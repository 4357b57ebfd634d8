#include "app/FrontEnd.hpp"

#include "app/StopSignals.hpp"

#include "engine/render/CanvasRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DebugPanelOverlay.hpp"
#include "engine/platform/WindowFrameClock.hpp"
#include "game/sdk/DebugPanelEntries.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace clawline::app {
namespace {

constexpr int PausedRedrawMilliseconds = 100;

// Vsync paces the loop by itself when the display refreshes at about the game's rate.
bool VsyncPaces(const engine::Window& window, int targetFrameRate) {
    const int refresh = window.RefreshRate();
    return window.HasVsync() && (refresh == 0 || std::abs(refresh - targetFrameRate) <= 3);
}

int TargetFrameRate() {
    const int target = engine::Time::TargetFrameRate();
    return target > 0 ? target : 60;
}

bool TimeIsUp(engine::Engine& engine, std::optional<double> seconds) {
    return seconds && engine.GetClock().time >= *seconds;
}

} // namespace

std::unique_ptr<engine::Window> OpenWindowFor(const RunOptions& options) {
    if (options.headless && options.screenshot.empty()) {
        return nullptr;
    }
    engine::WindowSettings settings;
    settings.size = options.windowSize;
    settings.fullscreen = options.fullscreen;
    settings.offscreen = options.headless;
    auto window = engine::Window::Open(settings);
    if (!window) {
        engine::Log::Warning(options.headless ? "Offscreen drawing is unavailable: running headless without "
                                                "rendering, no screenshot will be written"
                                              : "No display: running headless without a window");
        return nullptr;
    }
    const glm::ivec2 pixels = window->DrawableSize();
    engine::Log::Info("Window on the " + window->DriverName() + " video driver, " + std::to_string(pixels.x) +
                      " x " + std::to_string(pixels.y) + " pixels" + (window->HasVsync() ? ", vsync" : ""));
    return window;
}

engine::Renderer* AddRenderer(engine::Engine& engine) {
    try {
        engine::Renderer& renderer = engine.AddModule(std::make_unique<engine::Renderer>());
        renderer.AddOverlay(std::make_unique<engine::CanvasRenderer>()); // the UI over the scene
        return &renderer;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Cannot render: ") + error.what());
        return nullptr;
    }
}

engine::DebugPanel* AddDebugPanel(engine::Engine& engine, engine::Renderer* renderer) {
    try {
        if (renderer) {
            renderer->AddOverlay(std::make_unique<engine::DebugPanelOverlay>()); // after the canvas: on top
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("No debug panel: ") + error.what());
        return nullptr;
    }
    engine::DebugPanel& panel = engine.AddModule(std::make_unique<engine::DebugPanel>());
    game::DebugPanelEntries::AddTo(panel);
    return &panel;
}

void PlayInWindow(engine::Engine& engine, engine::Window& window, engine::Renderer* renderer,
                  std::optional<double> seconds) {
    engine::DebugPanel* debugPanel = engine.FindModule<engine::DebugPanel>();
    engine::WindowFrameClock frameClock;
    frameClock.Restart();
    bool paused = false;
    while (!engine.QuitRequested() && !window.CloseRequested() && !TimeIsUp(engine, seconds)) {
        if (const int signal = StopSignal()) {
            engine::Log::Info("Stopped by " + StopSignalName(signal) + ": the game ends as a quit does");
            break;
        }
        window.PumpEvents(engine.GetInput());
        if (window.PutAside()) {
            if (!paused) {
                engine::Log::Info("Window put aside: game paused");
                paused = true;
            }
            // Unfocused but visible, the paused frame is drawn again so the window never shows garbage.
            if (renderer && !window.Minimised()) {
                renderer->Render();
                window.Present();
            }
            window.WaitForEvents(PausedRedrawMilliseconds);
            continue;
        }
        if (paused) {
            engine::Log::Info("Window back: game resumed");
            paused = false;
            frameClock.Restart(); // the pause is not one long frame
        }
        if (debugPanel) {
            // Like the QA harness's debug steps: an action that quits ends the run before the next frame.
            debugPanel->RunRequestedActions();
            if (engine.QuitRequested()) {
                break;
            }
        }
        const int target = TargetFrameRate();
        const bool trustedBefore = frameClock.TrustsVsync();
        engine.Tick(frameClock.NextFrame(target, VsyncPaces(window, target)));
        if (trustedBefore && !frameClock.TrustsVsync()) {
            engine::Log::Info("Vsync does not wait here: pacing frames by the clock");
        }
        window.Present();
    }
}

bool SaveScreenshot(const engine::Renderer& renderer, const std::string& path) {
    const engine::RenderImage image = renderer.ReadPixels();
    if (!engine::WritePng(image, path)) {
        engine::Log::Warning("Cannot write the screenshot " + path);
        return false;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    engine::Log::Info("Screenshot " + std::to_string(image.size.x) + " x " + std::to_string(image.size.y) +
                      " written to " + (error ? path : absolute.string()));
    return true;
}

} // namespace clawline::app
