#pragma once
// The vibration back end the engine owns: six short preset patterns, one per kind of moment (a tick, a match,
// a combo, a win, a loss). Each is described as rumble pulses, so that every back end (a controller, a phone
// motor, the recorder) plays the same shapes.
#include <span>
#include <string_view>

namespace clawline::engine {

enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact, Failure, Success, Combo };

// One rumble: the strengths (0..1) of the low- and high-frequency motors, for `seconds`, then a pause.
struct HapticPulse {
    float lowFrequency = 0.f;
    float highFrequency = 0.f;
    float seconds = 0.f;
    float pauseAfter = 0.f;
};

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    // Plays one preset pulse (a device without a motor does nothing).
    virtual void Play(HapticPreset preset) = 0;

    // The rumble pulses that make up a preset, in order.
    static std::span<const HapticPulse> PatternOf(HapticPreset preset) noexcept;
    // The preset's name ("LightImpact", ...).
    static std::string_view NameOf(HapticPreset preset) noexcept;
};

} // namespace clawline::engine
