#include "engine/platform/RecordingHapticsDevice.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace clawline::engine {
namespace {

constexpr HapticPreset AllPresets[] = {HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                       HapticPreset::HeavyImpact, HapticPreset::Failure,
                                       HapticPreset::Success,     HapticPreset::Combo};

float Length(std::span<const HapticPulse> pattern) {
    float seconds = 0.f;
    for (const HapticPulse& pulse : pattern) {
        // The pause after the last pulse counts too, so a pattern's length runs to the end of its
        // final pause.
        seconds += pulse.seconds + pulse.pauseAfter;
    }
    return seconds;
}

bool SamePattern(std::span<const HapticPulse> a, std::span<const HapticPulse> b) {
    // std::equal reads b as far as a goes, so the sizes are compared first.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.lowFrequency == y.lowFrequency && x.highFrequency == y.highFrequency &&
                      x.seconds == y.seconds && x.pauseAfter == y.pauseAfter;
           });
}

TEST(HapticsDevice, ThePresetsAreDistinctShortPatterns) {
    for (HapticPreset preset : AllPresets) {
        const auto pattern = HapticsDevice::PatternOf(preset);
        ASSERT_FALSE(pattern.empty()) << HapticsDevice::NameOf(preset);
        EXPECT_GT(Length(pattern), 0.f);
        EXPECT_LE(Length(pattern), 0.5f) << HapticsDevice::NameOf(preset);
        for (HapticPreset other : AllPresets) {
            if (other != preset) {
                EXPECT_FALSE(SamePattern(pattern, HapticsDevice::PatternOf(other)))
                    << HapticsDevice::NameOf(preset) << " and " << HapticsDevice::NameOf(other);
            }
        }
    }
    EXPECT_LT(HapticsDevice::PatternOf(HapticPreset::LightImpact)[0].highFrequency,
              HapticsDevice::PatternOf(HapticPreset::MediumImpact)[0].highFrequency);
    EXPECT_LT(HapticsDevice::PatternOf(HapticPreset::MediumImpact)[0].highFrequency,
              HapticsDevice::PatternOf(HapticPreset::HeavyImpact)[0].highFrequency);
}

// How much a pattern shakes: each pulse's stronger motor times its length.
float Weight(std::span<const HapticPulse> pattern) {
    float weight = 0.f;
    for (const HapticPulse& pulse : pattern) {
        weight += std::max(pulse.lowFrequency, pulse.highFrequency) * pulse.seconds;
    }
    return weight;
}

TEST(HapticsDevice, EachMomentHasItsShape) {
    const auto combo = HapticsDevice::PatternOf(HapticPreset::Combo);
    ASSERT_GE(combo.size(), 3u);
    for (std::size_t i = 1; i < combo.size(); ++i) {
        EXPECT_GT(combo[i].highFrequency, combo[i - 1].highFrequency) << "a combo climbs, tap " << i;
        EXPECT_GE(combo[i].seconds, combo[i - 1].seconds) << "tap " << i;
    }
    const auto win = HapticsDevice::PatternOf(HapticPreset::Success);
    ASSERT_GE(win.size(), 2u);
    EXPECT_GT(win.back().highFrequency, win.front().highFrequency) << "a win rises";
    const float match = Weight(HapticsDevice::PatternOf(HapticPreset::MediumImpact));
    EXPECT_LT(Weight(HapticsDevice::PatternOf(HapticPreset::LightImpact)), match)
        << "a match is firmer than a tick";
    EXPECT_LT(match, Weight(combo));
    EXPECT_LT(Weight(win), Weight(HapticsDevice::PatternOf(HapticPreset::Failure)))
        << "a loss is the heaviest";
}

TEST(RecordingHapticsDevice, RecordsEachPulseWithItsTime) {
    Clock clock;
    RecordingHapticsDevice device(&clock);
    device.Play(HapticPreset::Success);
    // The device was given the clock's address, so moving realTime between the plays shows up in
    // the second call's time.
    clock.realTime = 1.5;
    device.Play(HapticPreset::LightImpact);
    ASSERT_EQ(device.Calls().size(), 2u);
    EXPECT_EQ(device.Calls()[0].preset, HapticPreset::Success);
    EXPECT_DOUBLE_EQ(device.Calls()[0].time, 0.0);
    EXPECT_EQ(device.Calls()[1].preset, HapticPreset::LightImpact);
    EXPECT_DOUBLE_EQ(device.Calls()[1].time, 1.5);
}

} // namespace
} // namespace clawline::engine
