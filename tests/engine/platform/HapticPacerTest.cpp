#include "engine/platform/HapticPacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace clawline::engine {
namespace {

struct Started {
    HapticPreset preset;
    double time;
};

// Steps frames of 1/60 s from 0 to `seconds` as the game does: the frame's events are offered, then the
// waiting pulse is asked for.
std::vector<Started> PlayFrames(double seconds,
                                const std::function<std::vector<HapticPreset>(int)>& eventsOfFrame) {
    HapticPacer pacer;
    std::vector<Started> started;
    for (int frame = 0; frame / 60.0 <= seconds; ++frame) {
        const double now = frame / 60.0;
        for (HapticPreset preset : eventsOfFrame(frame)) {
            if (auto played = pacer.Offer(preset, now)) {
                started.push_back({*played, now});
            }
        }
        if (auto played = pacer.Due(now)) {
            started.push_back({*played, now});
        }
    }
    return started;
}

void ExpectSpacedOut(const std::vector<Started>& started) {
    for (std::size_t i = 1; i < started.size(); ++i) {
        EXPECT_GE(started[i].time - started[i - 1].time, HapticPacer::MinGap - 1e-9) << "pulse " << i;
        EXPECT_GE(started[i].time - started[i - 1].time, HapticPacer::LengthOf(started[i - 1].preset) - 1e-9)
            << "pulse " << i << " cuts the pattern before it short";
    }
    for (std::size_t i = HapticPacer::MaxPerSecond; i < started.size(); ++i) {
        EXPECT_GE(started[i].time - started[i - HapticPacer::MaxPerSecond].time, 1.0 - 1e-9)
            << "more than " << HapticPacer::MaxPerSecond << " pulses in the second before pulse " << i;
    }
}

TEST(HapticPacer, AStormOfTicksIsSpacedOutAndCappedPerSecond) {
    // Three ticks every frame (toys landing on the chain, in the box, the claw catching) for three seconds.
    const auto started = PlayFrames(3.0, [](int) {
        return std::vector{HapticPreset::LightImpact, HapticPreset::LightImpact, HapticPreset::LightImpact};
    });
    ExpectSpacedOut(started);
    EXPECT_GE(started.size(), 3u * HapticPacer::MaxPerSecond - 1) << "the cap is reached, not undershot";
    EXPECT_LE(started.size(), 3u * HapticPacer::MaxPerSecond + 1);
}

TEST(HapticPacer, ABurstIsFeltOnceAsItsStrongest) {
    struct Case {
        const char* name;
        std::vector<std::vector<HapticPreset>> frames; // events of frames 0, 1, 2, ...
        std::vector<HapticPreset> expected;
    };
    using enum HapticPreset;
    const Case cases[] = {
        {"a match among ticks comes through once",
         {{LightImpact}, {LightImpact, MediumImpact}, {LightImpact}},
         {LightImpact, MediumImpact}},
        {"a combo outranks the match it ends",
         {{LightImpact}, {MediumImpact}, {Combo}, {LightImpact}},
         {LightImpact, Combo}},
        {"a win is never dropped for a tick", {{Combo}, {Success}, {LightImpact}}, {Combo, Success}},
        {"a loss outranks everything",
         {{LightImpact}, {Failure, LightImpact, MediumImpact}},
         {LightImpact, Failure}},
        {"events far apart each play",
         {{LightImpact}, {}, {}, {}, {}, {MediumImpact}},
         {LightImpact, MediumImpact}},
    };
    for (const Case& c : cases) {
        const auto started = PlayFrames(2.0, [&](int frame) {
            return frame < static_cast<int>(c.frames.size()) ? c.frames[static_cast<std::size_t>(frame)]
                                                             : std::vector<HapticPreset>{};
        });
        ExpectSpacedOut(started);
        std::vector<HapticPreset> presets;
        for (const Started& s : started) {
            presets.push_back(s.preset);
        }
        EXPECT_EQ(presets, c.expected) << c.name;
    }
}

// A pacer that has just started its MaxPerSecond pulses of this second, 70 ms apart from 0 s on.
HapticPacer PacerAtItsCap() {
    HapticPacer pacer;
    for (int i = 0; i < HapticPacer::MaxPerSecond; ++i) {
        EXPECT_TRUE(pacer.Offer(HapticPreset::LightImpact, 0.07 * i)) << "pulse " << i << " starts at once";
    }
    return pacer;
}

TEST(HapticPacer, ATickHeldTooLongIsDroppedButAWinWaitsItsTurn) {
    HapticPacer ticks = PacerAtItsCap();
    EXPECT_FALSE(ticks.Offer(HapticPreset::LightImpact, 0.56)) << "the ninth in a second waits";
    EXPECT_FALSE(ticks.Due(1.0)) << "and is gone by the time the second is up";

    HapticPacer win = PacerAtItsCap();
    EXPECT_FALSE(win.Offer(HapticPreset::LightImpact, 0.56));
    EXPECT_FALSE(win.Offer(HapticPreset::Success, 0.6));
    EXPECT_FALSE(win.Due(0.99));
    EXPECT_EQ(win.Due(1.0), HapticPreset::Success) << "a second after the first pulse of the run";
}

} // namespace
} // namespace clawline::engine
