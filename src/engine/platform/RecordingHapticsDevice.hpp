#pragma once
// A vibration back end that vibrates nothing and writes down every pulse with its time; for headless runs and
// tests.
#include "engine/platform/HapticsDevice.hpp"
#include "engine/time/Time.hpp"

#include <vector>

namespace clawline::engine {

struct HapticCall {
    HapticPreset preset = HapticPreset::LightImpact;
    double time = 0.0; // the engine's real time of the call
};

class RecordingHapticsDevice final : public HapticsDevice {
public:
    // Times pulses by the clock (0 without one).
    explicit RecordingHapticsDevice(const Clock* clock = nullptr) : _clock(clock) {}

    void Play(HapticPreset preset) override { _calls.push_back({preset, _clock ? _clock->realTime : 0.0}); }

    // Every pulse so far, oldest first.
    const std::vector<HapticCall>& Calls() const noexcept { return _calls; }
    // Forgets the pulses so far.
    void ClearCalls() noexcept { _calls.clear(); }

private:
    const Clock* _clock;
    std::vector<HapticCall> _calls;
};

} // namespace clawline::engine
