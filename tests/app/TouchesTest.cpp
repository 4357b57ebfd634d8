/*
 * Drives scripted fingers through the engine's input and checks what the input reports as pointers
 * on each frame. A gesture is started, one frame is taken to see the press, and further frames
 * follow the slide until the lift.
 */
#include "app/Touches.hpp"

#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

namespace clawline::app {
namespace {

constexpr float Frame = 1.f / 20.f;

// One frame as the engine runs it: the harness moves its fingers, then the input takes the reports.
void NextFrame(Touches& touches, engine::Input& input) {
    // Moving the fingers first lets this same frame report the move, which the per-frame delta
    // checks rely on.
    touches.BeforeFrame();
    input.BeginFrame();
}

TEST(Touches, ADragPressesSlidesOverItsDurationAndLifts) {
    engine::Input input;
    Touches touches(input, Frame);
    // 0.2 s at 0.05 s a frame is four steps, so 400 units of travel give 100 per frame.
    touches.Drag({100.f, 100.f}, {100.f, 500.f}, 0.2f); // four frames of sliding
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_TRUE(input.Pointers()[0].wentDown);
    EXPECT_EQ(input.Pointers()[0].position, glm::vec2(100.f, 100.f));
    for (int step = 1; step <= 4; ++step) {
        NextFrame(touches, input);
        ASSERT_EQ(input.Pointers().size(), 1u);
        EXPECT_TRUE(input.Pointers()[0].held);
        EXPECT_FLOAT_EQ(input.Pointers()[0].position.y, 100.f + 100.f * static_cast<float>(step));
        EXPECT_FLOAT_EQ(input.Pointers()[0].delta.y, 100.f);
    }
    EXPECT_TRUE(touches.Busy()) << "the finger is still down";
    NextFrame(touches, input);
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_TRUE(input.Pointers()[0].wentUp);
    EXPECT_FALSE(touches.Busy());
}

TEST(Touches, APinchMovesTwoFingersAboutItsCentre) {
    engine::Input input;
    Touches touches(input, Frame);
    // Two frames bring the gap from 400 to 100, leaving the fingers at x 310 and 410 around 360.
    touches.Pinch({360.f, 640.f}, 400.f, 100.f, 0.1f);
    input.BeginFrame();
    NextFrame(touches, input);
    NextFrame(touches, input);
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_FLOAT_EQ(input.Pointers()[1].position.x - input.Pointers()[0].position.x, 100.f);
    EXPECT_FLOAT_EQ((input.Pointers()[1].position.x + input.Pointers()[0].position.x) * 0.5f, 360.f);
    NextFrame(touches, input);
    EXPECT_TRUE(input.Pointers()[0].wentUp && input.Pointers()[1].wentUp);
}

} // namespace
} // namespace clawline::app
