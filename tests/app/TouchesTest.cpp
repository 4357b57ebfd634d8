#include "app/Touches.hpp"

#include "engine/input/Input.hpp"
#include "engine/time/Time.hpp"

#include <gtest/gtest.h>

namespace clawline::app {
namespace {

// The steps as the engine runs them: the clock counts the step, then the input takes the reports due.
struct Steps {
    engine::Input input;
    engine::Clock clock;
    Touches touches{input, clock};
    void Next() { input.BeginFrame(++clock.frameCount); }
};

TEST(Touches, ADragPressesSlidesOverItsDurationAndLifts) {
    Steps steps;
    steps.touches.Drag({100.f, 100.f}, {100.f, 500.f}, 4.f / 60.f); // four steps of sliding
    steps.input.BeginFrame(steps.clock.frameCount);
    EXPECT_TRUE(steps.input.Pointers().empty()) << "a gesture begins in the next step";
    steps.Next();
    const auto& pointers = steps.input.Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(pointers[0].wentDown);
    EXPECT_EQ(pointers[0].position, glm::vec2(100.f, 100.f));
    for (int step = 1; step <= 4; ++step) {
        steps.Next();
        ASSERT_EQ(pointers.size(), 1u);
        EXPECT_TRUE(pointers[0].held);
        EXPECT_FLOAT_EQ(pointers[0].position.y, 100.f + 100.f * static_cast<float>(step));
        EXPECT_FLOAT_EQ(pointers[0].delta.y, 100.f);
    }
    EXPECT_FALSE(steps.touches.Busy()) << "the lift comes in the next step: a new gesture may follow it";
    steps.Next();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(pointers[0].wentUp);
}

TEST(Touches, AGestureTakesTheSameStepsWhateverTheFramesThatAskForThem) {
    // A frame that runs three steps at once (20 frames a second) still sees the press, the slide and the
    // lift in the steps they were laid out for.
    Steps steps;
    steps.touches.Pinch({360.f, 640.f}, 400.f, 100.f, 2.f / 60.f);
    EXPECT_TRUE(steps.touches.Busy());
    steps.Next();
    steps.Next();
    EXPECT_TRUE(steps.touches.Busy());
    steps.Next();
    const auto& pointers = steps.input.Pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_FLOAT_EQ(pointers[1].position.x - pointers[0].position.x, 100.f);
    EXPECT_FLOAT_EQ((pointers[1].position.x + pointers[0].position.x) * 0.5f, 360.f);
    EXPECT_FALSE(steps.touches.Busy());
    steps.Next();
    EXPECT_TRUE(pointers[0].wentUp && pointers[1].wentUp);
}

} // namespace
} // namespace clawline::app
