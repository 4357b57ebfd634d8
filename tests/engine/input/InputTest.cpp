// What one frame of input shows the game and an overlay: claimed pointers, key presses and finger counts.
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

const ScreenArea Panel{{0.f, 600.f}, {300.f, 1000.f}};

TEST(InputTest, APressInTheClaimedAreaIsTheOverlaysUntilItLifts) {
    Input input;
    input.SetClaimedArea(Panel);
    input.Report(0, {100.f, 700.f}, true); // on the panel
    input.Report(1, {500.f, 200.f}, true); // on the game
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].id, 1);
    ASSERT_EQ(input.ClaimedPointers().size(), 1u);
    EXPECT_TRUE(input.ClaimedPointers()[0].wentDown);
    EXPECT_EQ(input.Find(0), nullptr);

    // Dragged off the panel and lifted there: still the overlay's, and the game never sees it.
    input.Report(0, {600.f, 100.f}, true);
    input.BeginFrame();
    EXPECT_EQ(input.ClaimedPointers()[0].delta, glm::vec2(500.f, -600.f));
    input.Report(0, {600.f, 100.f}, false);
    input.BeginFrame();
    EXPECT_TRUE(input.ClaimedPointers()[0].wentUp);
    EXPECT_EQ(input.Find(0), nullptr);

    // Once the panel lets go of the screen, a press at the same place is the game's again.
    input.SetClaimedArea(std::nullopt);
    input.Report(0, {100.f, 700.f}, true);
    input.BeginFrame();
    EXPECT_TRUE(input.ClaimedPointers().empty());
    ASSERT_NE(input.Find(0), nullptr);
    EXPECT_TRUE(input.Find(0)->wentDown);
}

TEST(InputTest, APointerHeldByTheGameStaysTheGamesWhenAnAreaIsClaimedUnderIt) {
    Input input;
    input.Report(0, {100.f, 700.f}, true);
    input.BeginFrame();
    input.SetClaimedArea(Panel);
    input.Report(0, {110.f, 700.f}, false);
    input.BeginFrame();
    ASSERT_NE(input.Find(0), nullptr);
    EXPECT_TRUE(input.Find(0)->wentUp);
    EXPECT_TRUE(input.ClaimedPointers().empty());
}

TEST(InputTest, KeyPressesAndFingerCountsBelongToTheNextFrameOnly) {
    Input input;
    input.ReportKeyPress(Key::F1);
    // Three fingers land and two lift again between two frames: the frame still saw three.
    input.ReportFingersTouching(1);
    input.ReportFingersTouching(3);
    input.ReportFingersTouching(1);
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown(Key::F1));
    EXPECT_FALSE(input.KeyWentDown(Key::Backquote));
    EXPECT_EQ(input.FingersTouching(), 3);
    input.BeginFrame();
    EXPECT_FALSE(input.KeyWentDown(Key::F1));
    EXPECT_EQ(input.FingersTouching(), 1); // the finger still down
    input.ReportFingersTouching(0);
    input.BeginFrame();
    EXPECT_EQ(input.FingersTouching(), 1); // it lifted during this frame
    input.BeginFrame();
    EXPECT_EQ(input.FingersTouching(), 0);
}

} // namespace
} // namespace clawline::engine
