// The same game at any frame rate: one script played at display rates from 10 to 144 frames a second builds
// the same line, toy for toy, makes the same matches, shows the tutorial with its hand and decides the level
// the same way as at 60.
#include "HarnessRun.hpp"

namespace clawline::app {
namespace {

class FrameRate : public HarnessRun, public testing::WithParamInterface<int> {
protected:
    // The tutorial level played at `fps` up to the moment its last match has decided it.
    json PlayTheTutorialMove(int fps) {
        // The tutorial's own move: take the two front toys, drop them on the pair it points at.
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

TEST_P(FrameRate, TheTutorialLevelPlaysAsAtSixtyFramesPerSecond) {
    const json base = PlayTheTutorialMove(60);
    const json state = PlayTheTutorialMove(GetParam());
    for (const json* run : {&base, &state}) {
        EXPECT_TRUE((*run)["prefs"].contains("Tutorial_GrabAndReleaseToys_Shown"))
            << "the hand led the move to its end";
        for (const json& line : (*run)["log"]) {
            EXPECT_EQ(line.get<std::string>().find("The tutorial needs"), std::string::npos);
        }
    }
    EXPECT_EQ(base["level"]["winCondition"], true) << "every toy was matched";
    EXPECT_GE(base["level"]["matches"].get<int>(), 1);
    for (const char* field : {"frame", "time", "money"}) {
        EXPECT_EQ(state[field], base[field]) << field;
    }
    for (const char* field : {"winCondition", "matches", "combos", "toysLeftToSpawn"}) {
        EXPECT_EQ(state["level"][field], base["level"][field]) << field;
    }
    EXPECT_EQ(state["chains"], base["chains"]) << "every toy where it is at 60 frames a second";
    EXPECT_EQ(state["claw"], base["claw"]);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, FrameRate, testing::Values(10, 20, 30, 90, 120, 144),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

} // namespace
} // namespace clawline::app
