#pragma once
// Spaces vibration out so that each pulse is felt on its own: a motor told to start again a few milliseconds
// after the last start cancels it, and a buzz of ticks means nothing. A pulse starts no sooner than MinGap
// after the previous start nor before the previous pattern has played out, and no more than MaxPerSecond
// start in any second. A pulse that comes too soon waits; while it waits a stronger pulse takes its place and
// a weaker one is dropped, so a burst of events is felt as its strongest.
#include "engine/platform/HapticsDevice.hpp"

#include <array>
#include <optional>

namespace clawline::engine {

class HapticPacer {
public:
    static constexpr double MinGap = 0.06;
    static constexpr int MaxPerSecond = 8;
    // A tick that could not be felt in this time belongs to a moment that is gone; a win or a loss always
    // plays.
    static constexpr double MaxWait = 0.25;

    // Offers a pulse at `now` (seconds); returns it if it may start now, otherwise keeps it waiting.
    std::optional<HapticPreset> Offer(HapticPreset preset, double now);
    // Returns the waiting pulse once its turn has come at `now` (ask every frame).
    std::optional<HapticPreset> Due(double now);

    // How much a preset outranks another when they coalesce (a loss above all).
    static int RankOf(HapticPreset preset) noexcept;
    // Seconds a preset's pattern lasts, pauses included.
    static double LengthOf(HapticPreset preset) noexcept;

private:
    double EarliestStart() const noexcept;
    HapticPreset Start(HapticPreset preset, double now) noexcept;

    // The last MaxPerSecond starts, a ring; -1e9 until written so that the first pulses are never held.
    std::array<double, MaxPerSecond> _starts = [] {
        std::array<double, MaxPerSecond> starts{};
        starts.fill(-1e9);
        return starts;
    }();
    int _oldest = 0;
    double _lastStart = -1e9;
    double _busyUntil = -1e9;
    std::optional<HapticPreset> _waiting;
    double _waitingSince = 0.0;
};

} // namespace clawline::engine
