/*
 * Feeds made-up frame times to the dynamic resolution controller and checks which scale it picks
 * and when, then checks how a browser's drawing buffer is sized. The simulated GPU closes a loop:
 * the current scale decides the next frame's length, and that length goes back in and may change
 * the scale. Simulated time is the sum of those frames, so the runs are repeatable and need no
 * real clock. The buffer tests are plain arithmetic on page size, device ratio, pixel budget and
 * scale.
 */
#include "engine/render/RenderScale.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace clawline::engine {
namespace {

constexpr double Target = 1.0 / 60.0;

struct Change {
    double time;
    float scale;
};

// Plays `seconds` of frames whose length the GPU's pace at the current scale decides; returns each change.
std::vector<Change> Play(RenderScale& scale, double seconds, const std::function<double(float)>& frameAt) {
    std::vector<Change> changes;
    // Time moves on by the simulated frame itself, so frameAt must return a positive length or the
    // loop does not end. A change is stamped with the end of the frame that caused it.
    for (double time = 0.0; time < seconds;) {
        const float before = scale.Scale();
        const double frame = frameAt(before);
        time += frame;
        if (scale.AddFrame(frame) != before) {
            changes.push_back({time, scale.Scale()});
        }
    }
    return changes;
}

void ExpectEachStepHeld(const std::vector<Change>& changes) {
    // Starts at the second change because the first has no earlier one to be measured from. The
    // small allowance covers rounding in the summed times.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i].time - changes[i - 1].time, RenderScale::Hold - 1e-9) << "change " << i;
    }
}

// A GPU that fills `pixelsAtTarget` of the screen's pixels in one frame at the target rate, and no more.
std::function<double(float)> FillBound(double pixelsAtTarget) {
    // Cost follows the square of the scale. With half the pixels affordable, scale 1 takes 1 / 0.5
    // = 2 target frames, while 0.7 needs 0.49 and keeps up.
    return [pixelsAtTarget](float scale) {
        const double pixels = static_cast<double>(scale) * static_cast<double>(scale);
        return Target * std::max(1.0, pixels / pixelsAtTarget); // vsync: never faster than the target
    };
}

TEST(RenderScale, SlowFramesStepTheSceneDownANotchAtATimeToTheFloor) {
    // The frames stay at 30 a second whatever the scale, so nothing the controller does helps and
    // it has to walk through the steps one by one to the last.
    RenderScale scale;
    const auto changes = Play(scale, 10.0, [](float) { return 1.0 / 30.0; });
    ExpectEachStepHeld(changes);
    ASSERT_EQ(changes.size(), RenderScale::Steps.size() - 1);
    EXPECT_GE(changes.front().time, RenderScale::Hold);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].scale, RenderScale::Steps[i + 1]);
    }
}

TEST(RenderScale, SettlesOnTheHighestScaleTheGpuKeepsUpWithAndRarelyTriesAbove) {
    struct Case {
        const char* name;
        double fill; // the share of the screen's pixels the GPU fills at the target rate
        float settled;
    };
    const Case cases[] = {{"a GPU with room to spare", 2.0, 1.f},
                          {"half the pixels", 0.5, 0.7f},
                          {"a third of them", 0.36, 0.6f},
                          {"too slow for any scale", 0.1, 0.5f}};
    for (const Case& c : cases) {
        RenderScale scale;
        const auto changes = Play(scale, 120.0, FillBound(c.fill));
        ExpectEachStepHeld(changes);
        // The scale is read at one moment, when the 120 s end, so a different length of run could
        // catch the controller in the middle of a try.
        EXPECT_EQ(scale.Scale(), c.settled) << c.name;
        // Tries above the settled scale fail, and each waits twice as long as the last (up to 16 s): over two
        // minutes that is a handful, not one every second or two.
        int above = 0;
        for (const Change& change : changes) {
            // The first ten seconds are left out because the scale is still coming down from the
            // top. Waits of 2, 4, 8 and 16 s use up about 30 s, and the remaining 90 s have room
            // for five more of 16 s: nine in all.
            above += change.scale > c.settled && change.time > 10.0;
        }
        EXPECT_LE(above, 9) << c.name;
    }
}

TEST(RenderScale, ComesBackUpOnceFramesKeepTheTargetAndIgnoresStalls) {
    RenderScale scale;
    Play(scale, 10.0, [](float) { return 1.0 / 30.0; });
    ASSERT_EQ(scale.Scale(), RenderScale::Steps.back());
    for (int i = 0; i < 20; ++i) {
        scale.AddFrame(0.5); // a tab brought back: not the GPU's pace
    }
    EXPECT_EQ(scale.Scale(), RenderScale::Steps.back());
    // Play counts from zero again, so the change times below are measured from the first frame
    // that meets the target, not from the slow run before it.
    const auto changes = Play(scale, 20.0, [](float) { return Target; });
    ExpectEachStepHeld(changes);
    EXPECT_EQ(scale.Scale(), 1.f);
    ASSERT_FALSE(changes.empty());
    EXPECT_GE(changes.front().time, 2.0) << "the first step up waits for two seconds at the target";
}

// 390 x 844 at ratio 3 would be 1170 x 2532, nearly 3 million pixels; lowering the ratio to about
// 1.673 gives 653 x 1412, some 0.92 million. A 1920 x 1080 page is over the budget even at ratio 1
// and is left there, and a ratio of 0.5 is raised to 1.
TEST(PixelBudget, TheDrawingBufferKeepsTheDevicesRatioWithinTheBudgetAndNeverFallsBelowCssPixels) {
    struct Case {
        glm::vec2 css;
        float ratio;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{360.f, 640.f}, 1.f, {360, 640}},     {{360.f, 640.f}, 2.f, {720, 1280}},
        {{390.f, 844.f}, 3.f, {653, 1412}},    {{412.f, 915.f}, 2.625f, {644, 1431}},
        {{844.f, 390.f}, 3.f, {1412, 653}},    {{1920.f, 1080.f}, 1.f, {1920, 1080}},
        {{1920.f, 1080.f}, 2.f, {1920, 1080}}, {{100.f, 100.f}, 0.5f, {100, 100}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = BudgetedDrawingSize(c.css, c.ratio, PhonePixelBudget);
        EXPECT_EQ(size, c.expected) << c.css.x << " x " << c.css.y << " at " << c.ratio;
        // The one percent covers rounding to whole pixels. The other limit applies to pages whose
        // own size is already over the budget.
        EXPECT_LE(static_cast<double>(size.x) * size.y,
                  std::max(PhonePixelBudget * 1.01, static_cast<double>(c.css.x) * c.css.y));
    }
}

// The scale first lowers the budgeted ratio: 1.673 x 0.85 = 1.422 gives 555 x 1200 with the scene
// at full scale. At 0.5 the product is 0.837, below one pixel per CSS pixel, so the buffer stops
// at 390 x 844 and the scene takes the remaining 0.837.
TEST(PixelBudget, UnderDynamicResolutionTheBufferGivesWayFirstDownToOnePixelPerCssPixel) {
    struct Case {
        glm::vec2 css;
        float ratio;
        float scale;
        glm::ivec2 buffer;
        float sceneScale;
    };
    const Case cases[] = {
        {{390.f, 844.f}, 3.f, 1.f, {653, 1412}, 1.f},    {{390.f, 844.f}, 3.f, 0.85f, {555, 1200}, 1.f},
        {{390.f, 844.f}, 3.f, 0.5f, {390, 844}, 0.837f}, {{360.f, 640.f}, 2.f, 0.7f, {504, 896}, 1.f},
        {{360.f, 640.f}, 1.f, 0.5f, {360, 640}, 0.5f},   {{1920.f, 1080.f}, 1.f, 0.6f, {1920, 1080}, 0.6f},
    };
    for (const Case& c : cases) {
        const BrowserDrawing drawing = SplitBrowserDrawing(c.css, c.ratio, PhonePixelBudget, c.scale);
        EXPECT_EQ(drawing.buffer, c.buffer)
            << c.css.x << " x " << c.css.y << " at " << c.ratio << ", " << c.scale;
        EXPECT_NEAR(drawing.sceneScale, c.sceneScale, 0.002f)
            << c.css.x << " x " << c.css.y << ", " << c.scale;
    }
}

} // namespace
} // namespace clawline::engine
