// The same game at any frame rate: one script played at a slow and at a faster fixed frame rate builds the
// same line, makes the same matches, shows the tutorial with its hand and decides the level the same way.
#include "HarnessRun.hpp"

namespace clawline::app {
namespace {

class FrameRate : public HarnessRun, public testing::WithParamInterface<int> {
protected:
    // The tutorial level played at `fps` up to the moment its last match has decided it.
    json PlayTheTutorialMove(int fps) {
        // The tutorial's own move: take the two front toys, drop them on the pair it points at. The level
        // starts two frames into the run, so at 20 fps the line rolls out 0.07 s later than at 60; the drop
        // comes well clear of the moment the producer's next toy rolls out, which that shift would move to
        // the other side of it.
        RunOptions options = Options(json::array({
            {{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
            {{"at", 2.3}, {"tapToy", {{"chain", 0}, {"index", 3}}}},
        }));
        options.fps = fps;
        options.until = "time:5.2";
        EXPECT_EQ(RunGame(options), ExitNormal) << fps << " fps";
        return State();
    }
};

TEST_P(FrameRate, TheTutorialLevelPlaysAsAtTwentyFramesPerSecond) {
    const json slow = PlayTheTutorialMove(20);
    const json state = PlayTheTutorialMove(GetParam());
    for (const json* run : {&slow, &state}) {
        EXPECT_TRUE((*run)["prefs"].contains("Tutorial_GrabAndReleaseToys_Shown"))
            << "the hand led the move to its end";
        for (const json& line : (*run)["log"]) {
            EXPECT_EQ(line.get<std::string>().find("The tutorial needs"), std::string::npos);
        }
    }
    EXPECT_EQ(slow["level"]["winCondition"], true) << "every toy was matched";
    EXPECT_GE(slow["level"]["matches"].get<int>(), 1);
    for (const char* field : {"winCondition", "matches", "combos", "toysLeftToSpawn"}) {
        EXPECT_EQ(state["level"][field], slow["level"][field]) << field;
    }
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FrameRate, testing::Values(30, 60, 120, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

} // namespace
} // namespace clawline::app
