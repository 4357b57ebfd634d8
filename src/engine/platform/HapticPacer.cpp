/*
 * Decides when a vibration may start, holding at most one preset back. Offer starts a pulse at
 * once if nothing waits and the limits allow it, otherwise it competes for the single waiting
 * slot; Due, asked each frame, releases that slot. Both go through Start, which records the times
 * EarliestStart reads, so the caller must play what is returned.
 */
#include "engine/platform/HapticPacer.hpp"

#include <algorithm>

namespace clawline::engine {

int HapticPacer::RankOf(HapticPreset preset) noexcept {
    switch (preset) {
    case HapticPreset::LightImpact:
        return 0;
    case HapticPreset::MediumImpact:
        return 1;
    case HapticPreset::HeavyImpact:
        return 2;
    case HapticPreset::Combo:
        return 3;
    case HapticPreset::Success:
        return 4;
    case HapticPreset::Failure:
        return 5;
    }
    return 0;
}

double HapticPacer::LengthOf(HapticPreset preset) noexcept {
    double seconds = 0.0;
    for (const HapticPulse& pulse : HapticsDevice::PatternOf(preset)) {
        seconds += static_cast<double>(pulse.seconds) + static_cast<double>(pulse.pauseAfter);
    }
    return seconds;
}

std::optional<HapticPreset> HapticPacer::Offer(HapticPreset preset, double now) {
    if (!_waiting && now >= EarliestStart()) {
        return Start(preset, now);
    }
    // An equal rank also takes the slot and restarts its wait.
    if (!_waiting || RankOf(preset) >= RankOf(*_waiting)) {
        _waiting = preset;
        _waitingSince = now;
    }
    // This may return the earlier waiting preset rather than the one offered.
    return Due(now);
}

std::optional<HapticPreset> HapticPacer::Due(double now) {
    if (!_waiting) {
        return std::nullopt;
    }
    // Success and Failure never go stale.
    const bool stale = now - _waitingSince > MaxWait && RankOf(*_waiting) < RankOf(HapticPreset::Success);
    if (stale) {
        _waiting.reset();
        return std::nullopt;
    }
    if (now < EarliestStart()) {
        return std::nullopt;
    }
    const HapticPreset preset = *_waiting;
    _waiting.reset();
    return Start(preset, now);
}

double HapticPacer::EarliestStart() const noexcept {
    // _starts[_oldest] is the start MaxPerSecond pulses ago: the next may come a second after it.
    return std::max({_lastStart + MinGap, _busyUntil, _starts[static_cast<std::size_t>(_oldest)] + 1.0});
}

HapticPreset HapticPacer::Start(HapticPreset preset, double now) noexcept {
    _starts[static_cast<std::size_t>(_oldest)] = now;
    _oldest = (_oldest + 1) % MaxPerSecond;
    _lastStart = now;
    // Failure lasts 0.36 s, so it outlasts MinGap; LightImpact's 0.02 s does not.
    _busyUntil = now + LengthOf(preset);
    return preset;
}

} // namespace clawline::engine
