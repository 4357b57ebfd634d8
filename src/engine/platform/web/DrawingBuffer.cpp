/*
 * Compares the canvas's drawing buffer with the size that BudgetedDrawingSize gives for its CSS
 * size and device pixel ratio, and resizes it only when the two differ, calling the page's hook
 * last so that it measures the new buffer.
 */
#include "engine/platform/web/DrawingBuffer.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/RenderScale.hpp"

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

namespace clawline::engine::web {
namespace {

constexpr const char* Canvas = "#canvas";

} // namespace

void KeepDrawingBufferInBudget() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    // A canvas that cannot be measured, or is laid out with no area, leaves the buffer as it is
    // until a later call.
    if (emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0.0 || cssHeight <= 0.0) {
        return;
    }
    const glm::ivec2 wanted =
        BudgetedDrawingSize({static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                            static_cast<float>(emscripten_get_device_pixel_ratio()), PhonePixelBudget);
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(Canvas, &width, &height);
    // Setting a canvas's size clears its picture even when the numbers are unchanged, so an equal
    // size must leave before the set.
    if (width == wanted.x && height == wanted.y) {
        return;
    }
    emscripten_set_canvas_element_size(Canvas, wanted.x, wanted.y);
    // Only the first resize is logged.
    static bool said = false;
    if (!said) {
        said = true;
        Log::Info("Drawing " + std::to_string(wanted.x) + " x " + std::to_string(wanted.y) +
                  " pixels for a " + std::to_string(static_cast<int>(cssWidth)) + " x " +
                  std::to_string(static_cast<int>(cssHeight)) + " canvas at " +
                  std::to_string(emscripten_get_device_pixel_ratio()) + " device pixels per pixel");
    }
    clawline_canvas_sized();
}

} // namespace clawline::engine::web
