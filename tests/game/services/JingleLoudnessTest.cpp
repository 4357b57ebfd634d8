#include "game/services/SoundConfiguration.hpp"

#include "engine/audio/AudioTestSignals.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace clawline::game {
namespace {

// The level of a cue while it sounds, in dB of full scale: the RMS from its first to its last audible sample,
// so that a clip authored with a silent tail is not heard as quieter than it is.
double SoundingDecibels(const engine::AudioClip& clip) {
    const auto audible = [](float sample) { return std::abs(sample) > 0.01f; };
    const auto first = std::find_if(clip.samples.begin(), clip.samples.end(), audible);
    const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), audible).base();
    const double rate = clip.sampleRate;
    const double from = static_cast<double>(first - clip.samples.begin()) / rate;
    const double to = static_cast<double>(last - clip.samples.begin()) / rate;
    return 20.0 * std::log10(std::max(engine::testing::Loudness(clip, from, to), 1e-9));
}

TEST(Jingles, TheWinIsTheLoudestCueAndClearlyLouderThanTheLoss) {
    const SoundConfiguration clips =
        SoundConfiguration::Load(engine::AssetNode::ReadFile("SoundConfiguration.json"));
    const engine::AudioClip& win = *clips.LevelSuccessfulSound();
    const double winDecibels = SoundingDecibels(win);
    EXPECT_GE(winDecibels - SoundingDecibels(*clips.LevelFailedSound()), 3.0) << "a win must sound bigger";
    for (const auto& clip : clips.Clips()) {
        if (clip.get() != &win) {
            EXPECT_GT(winDecibels, SoundingDecibels(*clip)) << clip->name;
        }
    }
    // Loud, but with a decibel of headroom so that nothing clips when a coin lands on top of it.
    EXPECT_LE(engine::testing::Peak(win), std::pow(10.f, -1.f / 20.f));
}

} // namespace
} // namespace clawline::game
