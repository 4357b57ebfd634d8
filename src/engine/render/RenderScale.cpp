/*
 * Turns measured frame lengths into a scene scale and works out pixel sizes from it. AddFrame
 * gathers frames into half-second windows and hands each window's average to Judge, which moves
 * through Steps one notch at a time by way of StepTo. The free functions keep no state: they fit a
 * browser canvas into a pixel budget and share out the loss between buffer and scene.
 */
#include "engine/render/RenderScale.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::engine {
namespace {

// Over: slower than 90 % of the target rate. Keeping it: within 5 % of the target frame time.
constexpr double OverBy = 1.0 / 0.9;
constexpr double KeptWithin = 1.05;
constexpr double LongestUpWait = 16.0;

} // namespace

void RenderScale::SetTarget(int framesPerSecond) noexcept {
    _target = 1.0 / static_cast<double>(std::clamp(framesPerSecond, 1, 60));
}

float RenderScale::AddFrame(double seconds) noexcept {
    if (seconds <= 0.0 || seconds >= Stall) {
        return Scale();
    }
    _sinceStep += seconds;
    _windowSeconds += seconds;
    ++_windowFrames;
    if (_windowSeconds >= Window) {
        Judge(_windowSeconds / _windowFrames);
        _windowSeconds = 0.0;
        _windowFrames = 0;
    }
    return Scale();
}

void RenderScale::Judge(double average) noexcept {
    const bool over = average > _target * OverBy;
    // At 60 frames a second the target is 16.7 ms: over begins above 18.5 ms and kept ends at 17.5
    // ms. An average between the two changes no step but still resets the kept time.
    _keptFor = average <= _target * KeptWithin ? _keptFor + Window : 0.0;
    if (_sinceStep < Hold) {
        return;
    }
    const int lowest = static_cast<int>(Steps.size()) - 1;
    if (over) {
        if (_trying) {
            // The wait runs 2, 4, 8, then stays at 16 seconds; nothing shortens it again.
            _upWait = std::min(_upWait * 2.0, LongestUpWait); // that step up was one too many
        }
        if (_step < lowest) {
            StepTo(_step + 1);
        }
        return;
    }
    _trying = false; // a step up that has held for a whole hold has earned its place
    if (_step > 0 && _keptFor >= _upWait) {
        StepTo(_step - 1);
        _trying = true;
    }
}

void RenderScale::StepTo(int step) noexcept {
    _step = step;
    _sinceStep = 0.0;
    _keptFor = 0.0;
    _trying = false;
}

glm::ivec2 RenderScale::SceneSize(glm::ivec2 screen, float scale) noexcept {
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.x) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.y) * scale)))};
}

namespace {

// Drawing-buffer pixels per CSS pixel within the budget, at least one.
double BudgetedRatio(glm::vec2 css, float deviceRatio, double budgetPixels) noexcept {
    const double cssPixels = std::max(1.0, static_cast<double>(css.x) * static_cast<double>(css.y));
    const double fits = std::sqrt(budgetPixels / cssPixels);
    return std::max(1.0, std::min(static_cast<double>(deviceRatio), fits));
}

glm::ivec2 Times(glm::vec2 css, double ratio) noexcept {
    return {std::max(1, static_cast<int>(std::lround(css.x * ratio))),
            std::max(1, static_cast<int>(std::lround(css.y * ratio)))};
}

} // namespace

glm::ivec2 BudgetedDrawingSize(glm::vec2 css, float deviceRatio, double budgetPixels) noexcept {
    return Times(css, BudgetedRatio(css, deviceRatio, budgetPixels));
}

BrowserDrawing SplitBrowserDrawing(glm::vec2 css, float deviceRatio, double budgetPixels,
                                   float scale) noexcept {
    // A 400 by 800 canvas at ratio 3 with 921600 pixels has a budgeted ratio of about 1.70. Scale
    // 0.85 wants 1.44, so the buffer shrinks and the scene fills it; scale 0.5 wants 0.85, so the
    // buffer stops at 1 and the scene takes 0.85.
    const double wanted = BudgetedRatio(css, deviceRatio, budgetPixels) * static_cast<double>(scale);
    const double buffer = std::max(1.0, wanted);
    return {Times(css, buffer), static_cast<float>(std::min(1.0, wanted / buffer))};
}

} // namespace clawline::engine
