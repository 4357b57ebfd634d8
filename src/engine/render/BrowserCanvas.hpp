#pragma once
// The browser's canvas: SDL sizes its drawing buffer at the full device pixel ratio, which on a phone asks
// for 2.5-3 million pixels a frame. The renderer sizes it instead, within the phone's pixel budget and, under
// dynamic resolution, lower still (SplitBrowserDrawing).
#include "engine/render/RenderScale.hpp"

#include <optional>

namespace clawline::engine {

// In a browser: resizes the canvas's drawing buffer for dynamic resolution at `scale` if it is not at that
// size (telling the page through Module.onCanvasSized), and returns the buffer's size and the scene's scale
// inside it. Elsewhere: nothing (the window's drawable is the system's).
std::optional<BrowserDrawing> FitBrowserCanvas(float scale);

} // namespace clawline::engine
