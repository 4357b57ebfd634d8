#include "engine/platform/WindowFrameClock.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace clawline::engine {
namespace {

constexpr double SpinSeconds = 0.001;

} // namespace

double WindowFrameClock::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowFrameClock::Restart() {
    _start = SDL_GetPerformanceCounter();
    _lastFrame = 0.0;
    _slot = 0.0;
}

double WindowFrameClock::NextSlot(double previousSlot, double now, double period) {
    return std::max(previousSlot + period, now);
}

float WindowFrameClock::NextFrame(int targetFrameRate, bool vsyncPaces) {
#ifdef __EMSCRIPTEN__
    // The page calls at the display's rate (requestAnimationFrame); sleeping would only block the page.
    vsyncPaces = true;
    _trustVsync = true;
#endif
    const double period = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    if (!vsyncPaces || !_trustVsync) {
        _slot = NextSlot(_slot, Now(), period);
        // Sleep in whole milliseconds while more than one is left, then spin the last one, which sleeping
        // cannot hit exactly.
        for (double left = _slot - Now(); left > SpinSeconds; left = _slot - Now()) {
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>((left - SpinSeconds) * 1000.0)));
        }
        while (Now() < _slot) {
        }
    }
    const double now = Now();
    const double frame = now - _lastFrame;
    _lastFrame = now;
    if (vsyncPaces && _trustVsync) {
        _averageFrame = _framesMeasured == 0 ? frame : _averageFrame * 0.9 + frame * 0.1;
        if (++_framesMeasured >= 30 && _averageFrame < 0.7 * period) {
            _trustVsync = false;
        }
    }
    return static_cast<float>(frame);
}

} // namespace clawline::engine
