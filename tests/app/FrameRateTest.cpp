// The same game at any frame rate: one script played at slow and fast fixed frame rates builds the same
// line, makes the same matches, shows the tutorial with its hand and ends the level the same way.
#include "HarnessRun.hpp"

namespace clawline::app {
namespace {

TEST_F(HarnessRun, TheTutorialLevelPlaysTheSameAtEveryFrameRate) {
    // The tutorial's own move: take the two front toys, drop them on the pair it points at.
    const json script = json::array({
        {{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
        {{"at", 2.0}, {"tapToy", {{"chain", 0}, {"index", 3}}}},
    });
    std::optional<json> reference;
    for (const int fps : {60, 20, 30, 120, 144}) {
        RunOptions options = Options(script);
        options.fps = fps;
        options.until = "level-end";
        options.maxSeconds = 30.0;
        ASSERT_EQ(RunGame(options), ExitNormal) << fps << " fps";
        const json state = State();
        const json& level = state["level"];
        EXPECT_TRUE(state["prefs"].contains("Tutorial_GrabAndReleaseToys_Shown"))
            << fps << " fps: the hand led the move to its end";
        for (const json& line : state["log"]) {
            EXPECT_EQ(line.get<std::string>().find("The tutorial needs"), std::string::npos) << fps << " fps";
        }
        if (!reference) {
            reference = level;
            EXPECT_GE(level["matches"].get<int>(), 1);
            continue;
        }
        EXPECT_EQ(level["won"], (*reference)["won"]) << fps << " fps";
        EXPECT_EQ(level["matches"], (*reference)["matches"]) << fps << " fps";
        EXPECT_EQ(level["combos"], (*reference)["combos"]) << fps << " fps";
    }
}

} // namespace
} // namespace clawline::app
