/*
 * Sizes the drawing buffer of the page's canvas and returns the split it used. FitBrowserCanvas
 * measures the canvas in CSS pixels, hands that size, the device pixel ratio and the scale to
 * SplitBrowserDrawing, and applies the buffer size that comes back. Outside a browser it returns
 * nothing.
 */
#include "engine/render/BrowserCanvas.hpp"

#ifdef __EMSCRIPTEN__
#include "engine/core/Log.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>

// clang-format off
EM_JS(void, clawline_canvas_sized, (), {
    if (typeof Module['onCanvasSized'] === 'function') {
        Module['onCanvasSized']();
    }
});
// clang-format on
#endif

namespace clawline::engine {

#ifdef __EMSCRIPTEN__
std::optional<BrowserDrawing> FitBrowserCanvas(float scale) {
    constexpr const char* Canvas = "#canvas";
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    // A canvas that cannot be measured or has no area leaves the buffer as it was.
    if (emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0.0 || cssHeight <= 0.0) {
        return std::nullopt;
    }
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const BrowserDrawing drawing = SplitBrowserDrawing(
        {static_cast<float>(cssWidth), static_cast<float>(cssHeight)}, ratio, PhonePixelBudget, scale);
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(Canvas, &width, &height);
    // Setting a canvas's size clears its buffer even when the values are the same, so it is set,
    // and the page told, only on a real change.
    if (width != drawing.buffer.x || height != drawing.buffer.y) {
        emscripten_set_canvas_element_size(Canvas, drawing.buffer.x, drawing.buffer.y);
        // The scale can change the size again and again; only the first resize is logged.
        static bool said = false;
        if (!said) {
            said = true;
            Log::Info("Drawing " + std::to_string(drawing.buffer.x) + " x " +
                      std::to_string(drawing.buffer.y) + " pixels for a " +
                      std::to_string(static_cast<int>(cssWidth)) + " x " +
                      std::to_string(static_cast<int>(cssHeight)) + " canvas at device pixel ratio " +
                      std::to_string(ratio));
        }
        clawline_canvas_sized();
    }
    return drawing;
}
#else
std::optional<BrowserDrawing> FitBrowserCanvas(float /*scale*/) {
    return std::nullopt;
}
#endif

} // namespace clawline::engine
