// When the debug panel opens or closes, frame by frame.
#include "engine/platform/DebugPanelToggle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

constexpr float Frame = 1.f / 60.f;

DebugPanelSignals Fingers(int count) {
    // Neither key is down; only the finger count and the frame's length are set.
    return {false, false, count, Frame};
}

// A touch of `fingers` fingers that lasts `frames` frames, then one frame without any.
std::vector<DebugPanelSignals> Touch(int fingers, int frames) {
    // Touch(3, 10) gives frames 0 to 9 with fingers and the lift at index 10, where the cases
    // below expect the toggle.
    std::vector<DebugPanelSignals> signals(static_cast<std::size_t>(frames), Fingers(fingers));
    signals.push_back(Fingers(0));
    return signals;
}

TEST(DebugPanelToggleTest, KeysToggleAtOnceAndAThreeFingerTapWhenItsFingersLift) {
    const DebugPanelSignals f1{true, false, 0, Frame};
    const DebugPanelSignals backquote{false, true, 0, Frame};
    // toggleFrames holds the indexes into frames at which Update must return true. The hold limit
    // is bracketed: 29 frames last about 0.48 s and still count, 31 last about 0.52 s and do not.
    // Fingers landing one by one reach three, and the drop to one at index 4 toggles nothing until
    // the lift at 5.
    const struct {
        std::string name;
        std::vector<DebugPanelSignals> frames;
        std::vector<std::size_t> toggleFrames;
    } cases[] = {
        {"F1 twice", {f1, Fingers(0), f1}, {0, 2}},
        {"back-quote", {backquote}, {0}},
        {"three-finger tap", Touch(3, 10), {10}},
        {"fingers landing one by one",
         {Fingers(1), Fingers(2), Fingers(3), Fingers(3), Fingers(1), Fingers(0)},
         {5}},
        {"three fingers held just short enough", Touch(3, 29), {29}},
        {"three fingers held too long", Touch(3, 31), {}},
        {"two fingers", Touch(2, 10), {}},
        {"four fingers", Touch(4, 10), {}},
    };
    for (const auto& c : cases) {
        // A new toggle for each case keeps one case's touch out of the next.
        DebugPanelToggle toggle;
        std::vector<std::size_t> toggled;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            if (toggle.Update(c.frames[i])) {
                toggled.push_back(i);
            }
        }
        EXPECT_EQ(toggled, c.toggleFrames) << c.name;
    }
}

TEST(DebugPanelToggleTest, ATapAfterAFailedOneCountsOnItsOwn) {
    DebugPanelToggle toggle;
    for (const DebugPanelSignals& frame : Touch(4, 5)) {
        EXPECT_FALSE(toggle.Update(frame));
    }
    bool toggled = false;
    for (const DebugPanelSignals& frame : Touch(3, 5)) {
        // Overwritten each frame, so what is left is the answer for the last one, where the
        // fingers lift.
        toggled = toggle.Update(frame);
    }
    EXPECT_TRUE(toggled);
}

} // namespace
} // namespace clawline::engine
