#pragma once
// The mixer every sound player outputs to. It exposes its master volume, in decibels, as the named parameter
// "MasterVolumeLevel"; -80 dB and below is silence. A back end that must hear of a change overrides
// OnMasterVolumeChanged.
#include <string_view>

namespace clawline::engine {

class AudioMixer {
public:
    static constexpr std::string_view MasterVolumeParameter = "MasterVolumeLevel";
    static constexpr float SilentDecibels = -80.f;
    static constexpr float LoudestDecibels = 20.f;

    virtual ~AudioMixer() = default;

    // Sets an exposed parameter (clamped to [-80, 20] dB); false when no parameter has that name.
    bool SetFloat(std::string_view name, float value);
    // Reads an exposed parameter into `value`; false (and `value` untouched) when no parameter has that name.
    bool GetFloat(std::string_view name, float& value) const;

    // The master volume in decibels.
    float MasterVolumeDecibels() const noexcept { return _masterVolumeDecibels; }
    // The master volume as a linear gain (0 at -80 dB, 1 at 0 dB).
    float MasterGain() const noexcept { return DecibelsToGain(_masterVolumeDecibels); }
    // Converts decibels to a linear gain; -80 dB and below is 0.
    static float DecibelsToGain(float decibels) noexcept;

protected:
    virtual void OnMasterVolumeChanged(float /*decibels*/) {}

private:
    float _masterVolumeDecibels = 0.f;
};

} // namespace clawline::engine
