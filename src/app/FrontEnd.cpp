/*
 * Opens the window, attaches the renderer and the debug panel to the engine, and runs the frames
 * of a windowed play. Each frame checks whether play is over, pumps the window's events, and then
 * either idles while the window is put aside or advances the engine and presents. The renderer has
 * to be added before the panel, whose overlay goes on top, and the panel before play starts, as it
 * is looked up once. The loop's callbacks own the play together and let go of it before the engine
 * and the window.
 */
#include "app/FrontEnd.hpp"

#include "app/Replay.hpp"
#include "app/StopSignals.hpp"

#include "engine/render/CanvasRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/DebugPanelOverlay.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/WindowFrameClock.hpp"
#include "game/content/DebugPanelEntries.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace clawline::app {
namespace {

// Handed to WaitForEvents on each paused frame, so that a paused game does not spin at full speed.
constexpr int PausedRedrawMilliseconds = 100;

// Vsync paces the loop by itself when the display refreshes at about the game's rate.
bool VsyncPaces(const engine::Window& window, int targetFrameRate) {
    // A refresh rate of 0 is taken as unknown and given the benefit of the doubt. With a target of
    // 60, displays of 57 to 63 Hz pace the loop; one of 144 Hz would run it too fast, so there the
    // frame clock must do it.
    const int refresh = window.RefreshRate();
    return window.HasVsync() && (refresh == 0 || std::abs(refresh - targetFrameRate) <= 3);
}

int TargetFrameRate() {
    // A target of 0 or less falls back to 60, so the pacing always has a positive rate to work
    // with.
    const int target = engine::Time::TargetFrameRate();
    return target > 0 ? target : 60;
}

bool TimeIsUp(engine::Engine& engine, std::optional<double> seconds) {
    // Without a limit the time is never up. The limit is on the engine's clock, which gets no
    // ticks while the window is put aside.
    return seconds && engine.GetClock().time >= *seconds;
}

} // namespace

std::unique_ptr<engine::Window> OpenWindowFor(const RunOptions& options) {
    // A plain headless run gets null without a warning, since no window was asked for; with a
    // screenshot it goes on to open an offscreen one.
    if (options.headless && options.screenshot.empty()) {
        return nullptr;
    }
    engine::WindowSettings settings;
    settings.size = options.windowSize;
    settings.fullscreen = options.fullscreen;
    settings.offscreen = options.headless;
    auto window = engine::Window::Open(settings);
#ifdef __EMSCRIPTEN__
    if (!window) {
        // A page has no other way to show the game: playing on unseen would leave it black.
        engine::Log::Error("This browser gave the game no WebGL 2 context to draw with");
        std::abort();
    }
#endif
    if (!window) {
        engine::Log::Warning(options.headless ? "Offscreen drawing is unavailable: running headless without "
                                                "rendering, no screenshot will be written"
                                              : "No display: running headless without a window");
        return nullptr;
    }
    // The drawable size is in pixels and can be larger than the requested size in points on a
    // high-density display.
    const glm::ivec2 pixels = window->DrawableSize();
    engine::Log::Info("Window on the " + window->DriverName() + " video driver, " + std::to_string(pixels.x) +
                      " x " + std::to_string(pixels.y) + " pixels" + (window->HasVsync() ? ", vsync" : ""));
    return window;
}

engine::Renderer* AddRenderer(engine::Engine& engine, bool dynamicResolution) {
    try {
        engine::Renderer& renderer = engine.AddModule(std::make_unique<engine::Renderer>());
        // The options are read, changed and set back so that the renderer's other settings keep
        // their values.
        engine::RenderOptions options = renderer.Options();
        options.dynamicResolution = dynamicResolution;
        renderer.SetOptions(options);
        renderer.AddOverlay(std::make_unique<engine::CanvasRenderer>()); // the UI over the scene
        return &renderer;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Cannot render: ") + error.what());
        return nullptr;
    }
}

engine::DebugPanel* AddDebugPanel(engine::Engine& engine, engine::Renderer* renderer) {
    try {
        // The overlay comes before the module: if it cannot be made, the function returns with no
        // panel added, so null really means there is none. Without a renderer the panel is still
        // added, only not drawn.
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

namespace {

// One windowed play's frames: pumps the window, runs debug panel actions, ticks and presents.
class WindowPlay {
public:
    // The panel is looked up once and may be null. The clock restarts here so that the time spent
    // starting up does not count as part of the first frame.
    WindowPlay(engine::Engine& engine, engine::Window& window, engine::Renderer* renderer,
               std::optional<double> seconds, std::optional<WatchedReplay> watched)
        : _engine(engine), _window(window), _renderer(renderer), _seconds(seconds), _watched(watched),
          _debugPanel(engine.FindModule<engine::DebugPanel>()) {
        _frameClock.Restart();
    }

    // One frame; false once play is over.
    bool Frame() {
        if (Over()) {
            return false;
        }
        if (const int signal = StopSignal()) {
            engine::Log::Info("Stopped by " + StopSignalName(signal) + ": the game ends as a quit does");
            return false;
        }
        // A watched replay's input is the replay's: the person's own goes nowhere.
        _window.PumpEvents(_watched ? _ignoredInput : _engine.GetInput());
        // Asked after the events are pumped, so the answer is current. Returning true without a
        // tick keeps the loop alive while game time stands still, and a close, a quit or a stop
        // signal is still noticed on the next pass.
        if (_window.PutAside()) {
            DrawPaused();
            return true;
        }
        if (_paused) {
            engine::Log::Info("Window back: game resumed");
            _paused = false;
            _frameClock.Restart(); // the pause is not one long frame
        }
        // Panel requests made while a replay is watched are dropped, because running them would
        // make the play depart from the recording.
        if (_debugPanel) {
            // Like the QA harness's debug steps: an action that quits ends the run before the next frame.
            _watched ? _debugPanel->DropRequests() : _debugPanel->RunRequestedActions();
            if (_engine.QuitRequested()) {
                return false;
            }
        }
        Advance();
        _window.Present();
        return true;
    }

private:
    bool Over() {
        // The frame count is compared with the replay's last step, so a replay that ends at step
        // 500 stops once 500 have run.
        const bool replayEnded = _watched && _engine.GetClock().frameCount >= _watched->lastStep;
        return replayEnded || _engine.QuitRequested() || _window.CloseRequested() ||
               TimeIsUp(_engine, _seconds);
    }

    void Advance() {
        const int target = TargetFrameRate();
        // Trust in vsync is compared before and after the frame, so the message below is logged on
        // the frame where it is lost and not on each one after it.
        const bool trustedBefore = _frameClock.TrustsVsync();
        const double frameTime = _frameClock.NextFrame(target, VsyncPaces(_window, target));
        if (_watched) {
            WatchedSteps(frameTime);
        } else {
            _engine.Tick(frameTime);
        }
        if (trustedBefore && !_frameClock.TrustsVsync()) {
            engine::Log::Info("Vsync does not wait here: pacing frames by the clock");
        }
    }

    // The replay's steps the frame's time covers, each after its inputs, the frame drawn after the last.
    void WatchedSteps(double frameTime) {
        // Whole steps are taken and the rest is carried over: a frame worth 2.4 steps runs 2 and
        // keeps 0.4, the next makes 2.8 and runs 2, and the third makes 3.2 and runs 3. The cap
        // keeps a long stall from being followed by a burst of steps.
        _unstepped += std::min(frameTime, static_cast<double>(engine::Engine::MaxFrameTime));
        const int steps = static_cast<int>(_unstepped / engine::Engine::StepTime);
        _unstepped -= steps * static_cast<double>(engine::Engine::StepTime);
        // Over is asked before each step, so a frame that covers several cannot run past the
        // replay's end or a quit.
        for (int step = 0; step < steps && !Over(); ++step) {
            if (_renderer) {
                _renderer->SetDrawsFrames(step == steps - 1);
            }
            _watched->feed->BeforeStep(_engine);
            _engine.Advance(1, frameTime);
        }
    }

    void DrawPaused() {
        if (!_paused) {
            engine::Log::Info("Window put aside: game paused");
            _paused = true;
        }
        // Unfocused but visible, the paused frame is drawn again so the window never shows garbage.
        if (_renderer && !_window.Minimised()) {
            _renderer->Render();
            _window.Present();
        }
        _window.WaitForEvents(PausedRedrawMilliseconds);
    }

    engine::Engine& _engine;
    engine::Window& _window;
    engine::Renderer* _renderer;
    std::optional<double> _seconds;
    std::optional<WatchedReplay> _watched;
    engine::DebugPanel* _debugPanel;
    engine::WindowFrameClock _frameClock;
    // Events must be pumped even for a watched replay, or a closed window would go unnoticed;
    // their input lands here, where the engine does not read it.
    engine::Input _ignoredInput;
    double _unstepped = 0.0; // a watched replay's time not yet covered by a whole step
    bool _paused = false;
};

} // namespace

void PlayInWindow(std::shared_ptr<void> keepAlive, engine::Engine& engine, engine::Window& window,
                  engine::Renderer* renderer, std::optional<double> seconds,
                  std::optional<WatchedReplay> watched, std::function<void()> ended) {
    // Shared by both callbacks because the loop may outlive this call.
    auto play = std::make_shared<WindowPlay>(engine, window, renderer, seconds, watched);
    engine::RunFrameLoop([play] { return play->Frame(); },
                         [play, keepAlive = std::move(keepAlive), ended = std::move(ended)]() mutable {
                             // Runs first, while the engine and the window still exist, as it may
                             // read the final state from them.
                             ended();
                             play.reset(); // before what it plays on
                             keepAlive.reset();
                         });
}

// Reads back what was drawn last, so a frame must have been drawn before the call.
bool SaveScreenshot(const engine::Renderer& renderer, const std::string& path) {
    const engine::RenderImage image = renderer.ReadPixels();
    if (!engine::WritePng(image, path)) {
        engine::Log::Warning("Cannot write the screenshot " + path);
        return false;
    }
    std::error_code error;
    // With an error_code this does not throw; if the full path cannot be found, the message shows
    // the path as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    engine::Log::Info("Screenshot " + std::to_string(image.size.x) + " x " + std::to_string(image.size.y) +
                      " written to " + (error ? path : absolute.string()));
    return true;
}

} // namespace clawline::app
