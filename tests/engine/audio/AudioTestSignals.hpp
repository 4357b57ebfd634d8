#pragma once
// Measurements of rendered samples that tell what a clip sounds like without listening to it.
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace clawline::engine::testing {

// Rising zero crossings per second between two times: the pitch of a tone, the brightness of a noise.
inline double CrossingRate(const AudioClip& clip, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * clip.sampleRate);
    const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i) {
        crossings += clip.samples[i - 1] < 0.f && clip.samples[i] >= 0.f ? 1 : 0;
    }
    return end > begin ? crossings * clip.sampleRate / static_cast<double>(end - begin) : 0.0;
}

// The root-mean-square level between two times.
inline double Loudness(const AudioClip& clip, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * clip.sampleRate);
    const auto end = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        sum += clip.samples[i] * clip.samples[i];
    }
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

inline float Peak(const AudioClip& clip) {
    float peak = 0.f;
    for (float sample : clip.samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// The largest step between neighbouring samples inside the clip.
inline float LargestStep(const AudioClip& clip) {
    float step = 0.f;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    }
    return step;
}

// The step from the last sample back to the first, heard each time a loop comes round.
inline float SeamStep(const AudioClip& clip) {
    return std::abs(clip.samples.front() - clip.samples.back());
}

} // namespace clawline::engine::testing
