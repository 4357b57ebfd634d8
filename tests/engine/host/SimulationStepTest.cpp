#include "engine/host/Engine.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

// Draws are counted by a module, as the renderer draws.
class DrawCounter : public EngineModule {
public:
    int draws = 0;
    void Render() override { ++draws; }
};

TEST(SimulationStep, AnyFrameRateRunsTheSameStepsInTheSameTime) {
    for (const int fps : {10, 20, 30, 60, 90, 120, 144, 240}) {
        Engine engine;
        DrawCounter& counter = engine.AddModule(std::make_unique<DrawCounter>());
        int steps = 0;
        for (int frame = 0; frame < 10 * fps; ++frame) {
            steps += engine.Tick(1.0 / fps);
        }
        EXPECT_EQ(steps, 600) << fps << " frames a second";
        EXPECT_EQ(engine.GetClock().frameCount, 600u) << fps << " frames a second";
        EXPECT_EQ(counter.draws, 10 * fps) << "one picture a displayed frame, at " << fps;
        EXPECT_FLOAT_EQ(engine.GetClock().deltaTime, Engine::StepTime);
    }
}

TEST(SimulationStep, ALongStallRunsAThirdOfASecondAndAShortFrameCarriesItsTime) {
    Engine engine;
    EXPECT_EQ(engine.Tick(5.0), 20) << "a stall never teleports the chain";
    EXPECT_EQ(engine.Tick(0.0), 0);
    // Two frames of two thirds of a step each: the first runs none, the second one, with a third over.
    EXPECT_EQ(engine.Tick(Engine::StepTime * 2.0 / 3.0), 0);
    EXPECT_EQ(engine.Tick(Engine::StepTime * 2.0 / 3.0), 1);
    EXPECT_EQ(engine.Tick(Engine::StepTime * 2.0 / 3.0), 1);
    EXPECT_EQ(engine.GetClock().frameCount, 22u);
}

} // namespace
} // namespace clawline::engine
