#include "engine/platform/WindowFrameClock.hpp"

#include <SDL2/SDL.h>

namespace clawline::engine {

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
    const double slot = previousSlot + period;
    return now > slot + period ? now + period : slot;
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
        // Sleep most of the wait, then spin the last couple of milliseconds that sleeping cannot hit exactly.
        const double sleepUntil = _slot - 0.002;
        if (const double wait = sleepUntil - Now(); wait > 0.0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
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
