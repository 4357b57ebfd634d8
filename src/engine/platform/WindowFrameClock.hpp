#pragma once
// Paces a windowed run at the game's target frame rate and measures each frame's time. Vsync paces on its own
// when the display refreshes at about the target rate; otherwise the clock sleeps until the next frame's
// slot, keeping a steady rhythm without drifting. A late frame is followed at once and the rhythm goes on
// from it, neither idling a period nor rushing to catch up.
#include <cstdint>

namespace clawline::engine {

class WindowFrameClock {
public:
    // Starts measuring from now (after a pause, so the pause is not one long frame).
    void Restart();
    // Waits for the next frame's slot when pacing is needed and returns the seconds since the previous frame.
    float NextFrame(int targetFrameRate, bool vsyncPaces);
    // False once vsync was claimed but frames kept coming much faster than the target.
    bool TrustsVsync() const noexcept { return _trustVsync; }

    // The next slot after `previousSlot` for a frame that ended at `now` (all in seconds): one period later,
    // or `now` itself when the frame ended past that.
    static double NextSlot(double previousSlot, double now, double period);

private:
    double Now() const;

    std::uint64_t _start = 0;
    double _lastFrame = 0.0;
    double _slot = 0.0;
    double _averageFrame = 0.0;
    int _framesMeasured = 0;
    bool _trustVsync = true;
};

} // namespace clawline::engine
