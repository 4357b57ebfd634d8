/*
 * Matches the parameter name, then stores or reads the one master volume in decibels.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::engine {

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (name != MasterVolumeParameter) {
        return false;
    }
    _masterVolumeDecibels = std::clamp(value, SilentDecibels, LoudestDecibels);
    // Called after the store with the clamped value, so 30 dB arrives as 20.
    OnMasterVolumeChanged(_masterVolumeDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    if (name != MasterVolumeParameter) {
        return false;
    }
    value = _masterVolumeDecibels;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) noexcept {
    // The formula alone would still give 0.0001 at -80 dB.
    return decibels <= SilentDecibels ? 0.f : std::pow(10.f, decibels / 20.f);
}

} // namespace clawline::engine
