#pragma once
// The window, the renderer and the frame loop a person plays through, and the offscreen path headless
// screenshots take.
#include "app/CommandLine.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace clawline::app {

class ReplayFeed;

// A replay watched in the window: its inputs, and the step it ends at.
struct WatchedReplay {
    ReplayFeed* feed;
    std::uint64_t lastStep;
};

// Opens what the options ask for: a desktop window, an offscreen one for a headless screenshot, or none
// (plain headless). Logs once and returns null when the machine cannot show or draw one.
std::unique_ptr<engine::Window> OpenWindowFor(const RunOptions& options);

// Adds the renderer as the engine's last module, lowering the scene's resolution when frames run over if
// `dynamicResolution`; logs and returns null when the GL context cannot run it.
engine::Renderer* AddRenderer(engine::Engine& engine, bool dynamicResolution);

// Adds the debug options panel (closed; F1, the back-quote key or a three-finger tap opens it) with the
// game's entries, drawn over the canvas UI by the renderer when there is one (a headless run without a
// screenshot has the panel but draws nothing). Logs and returns null when the GL context cannot draw it.
engine::DebugPanel* AddDebugPanel(engine::Engine& engine, engine::Renderer* renderer);

// Plays in the window until it is closed, the game quits or `seconds` of game time have passed, then runs
// `ended` and lets go of `keepAlive` (what the engine and the window belong to). Game time stands still while
// the window is minimised or unfocused. Debug panel actions run between frames. A watched replay plays at
// the pace it was played at, the person's own input left out, to its last step. Where the page owns the frame
// loop this returns at once and play goes on after main() has returned (see RunFrameLoop).
void PlayInWindow(std::shared_ptr<void> keepAlive, engine::Engine& engine, engine::Window& window,
                  engine::Renderer* renderer, std::optional<double> seconds,
                  std::optional<WatchedReplay> watched, std::function<void()> ended);

// Writes the frame drawn last to a PNG file and logs where; false (logged) when it cannot be written.
bool SaveScreenshot(const engine::Renderer& renderer, const std::string& path);

} // namespace clawline::app
