// The browser's vibration: each preset's pulses as one navigator.vibrate pattern (the motor has one strength,
// so a pulse's stronger motor decides whether it is felt at all).
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceHaptics.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

// Whether navigator.vibrate exists, and a call of it with on/off milliseconds written "a,b,c".
// clang-format off
EM_JS(int, clawline_can_vibrate, (), { return typeof navigator !== "undefined" && "vibrate" in navigator; });
EM_JS(void, clawline_vibrate, (const char* pattern), {
    navigator.vibrate(UTF8ToString(pattern).split(",").map(Number));
});
// clang-format on

namespace clawline::engine {
namespace {

class VibrationHapticsDevice final : public HapticsDevice {
public:
    VibrationHapticsDevice() {
        _vibrates = clawline_can_vibrate() != 0;
        if (!_vibrates) {
            Log::Info("This browser cannot vibrate: vibration is silent");
        }
    }

    void Play(HapticPreset preset) override {
        if (!_vibrates) {
            return;
        }
        // Alternating on and off times in milliseconds, as navigator.vibrate takes them.
        std::string pattern;
        for (const HapticPulse& pulse : PatternOf(preset)) {
            const bool felt = std::max(pulse.lowFrequency, pulse.highFrequency) > 0.f;
            const long on = felt ? Milliseconds(pulse.seconds) : 0;
            const long off = Milliseconds(pulse.pauseAfter) + (felt ? 0 : Milliseconds(pulse.seconds));
            pattern += (pattern.empty() ? "" : ",") + std::to_string(on) + "," + std::to_string(off);
        }
        clawline_vibrate(pattern.c_str());
    }

private:
    static long Milliseconds(float seconds) { return std::lround(std::max(0.f, seconds) * 1000.f); }

    bool _vibrates = false;
};

} // namespace

std::unique_ptr<HapticsDevice> MakeDeviceHaptics(const Clock& /*clock*/) {
    return std::make_unique<VibrationHapticsDevice>();
}

} // namespace clawline::engine
