#pragma once
// A sound as the players play it: mono float samples in [-1, 1] at a sample rate, and the name the game knows
// it by.
#include <string>
#include <vector>

namespace clawline::engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    // The clip's length in seconds.
    float Duration() const noexcept {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.f;
    }
};

} // namespace clawline::engine
