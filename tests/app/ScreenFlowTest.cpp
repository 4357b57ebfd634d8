// The game as a player meets it, driven through the harness with real taps on the real screens.
#include "HarnessRun.hpp"

#include <algorithm>

namespace clawline::app {
namespace {

using Screens = std::vector<std::string>;

// True when `expected` appears in `shown` in this order (other screens may come between).
bool ShownInOrder(const json& shown, const Screens& expected) {
    auto next = expected.begin();
    for (const json& key : shown) {
        if (next != expected.end() && key == *next) {
            ++next;
        }
    }
    return next == expected.end();
}

bool AnyLevelCompleteReport(const json& state) {
    return std::any_of(state["analytics"].begin(), state["analytics"].end(),
                       [](const json& report) { return !report["levelComplete"].is_null(); });
}

using ScreenFlow = HarnessRun;

TEST_F(ScreenFlow, StartUpReachesTheSelectedLevelThroughTheLoadingScreens) {
    RunOptions options = Options(json());
    options.scene = "MainMenu";
    options.until = "panel:InGamePanel";
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["level"]["id"], "Level000");
    EXPECT_EQ(state["level"]["started"], true);
    EXPECT_TRUE(ShownInOrder(state["ui"]["opened"], {"GameLoadingOverlay", "InterSceneOverlay"}))
        << state["ui"].dump();
    EXPECT_GE(state["unscaledTime"].get<double>(), 1.5 + 1.0)
        << "the SDK's start, then a second between scenes";
}

TEST_F(ScreenFlow, AWinShowsTheVictoryPanelAndNextPlaysTheFollowingLevelBehindTheCutOut) {
    RunOptions options = Options(json::array({
        {{"at", 1.0}, {"debug", "WinLevel"}},
        {{"whenButton", "NextButton"}, {"click", "NextButton"}},
        {{"whenButton", "ReturnMainMenuButton"}, {"quit", true}},
    }));
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["level"]["id"], "Level001");
    EXPECT_EQ(state["level"]["started"], true);
    EXPECT_EQ(state["level"]["completed"], false);
    EXPECT_EQ(state["player"].value("cumulativePassedLevelCount", 0), 1);
    EXPECT_TRUE(
        ShownInOrder(state["ui"]["opened"], {"InGamePanel", "VictoryPanel", "LoadCurrentLevelOverlay"}))
        << state["ui"].dump();
    EXPECT_EQ(state["ui"]["panel"], "InGamePanel");
}

TEST_F(ScreenFlow, RetryAfterALossPlaysTheSameLevelAgain) {
    RunOptions options = Options(json::array({
        {{"at", 1.0}, {"debug", "LoseLevel"}},
        {{"whenButton", "RetryButton"}, {"click", "RetryButton"}},
        {{"whenButton", "ReturnMainMenuButton"}, {"quit", true}},
    }));
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["level"]["id"], "Level000");
    EXPECT_EQ(state["level"]["started"], true);
    EXPECT_EQ(state["level"]["completed"], false);
    EXPECT_EQ(state["player"].value("cumulativePassedLevelCount", 0), 0);
    EXPECT_TRUE(ShownInOrder(state["ui"]["opened"], {"InGamePanel", "LosePanel", "LoadCurrentLevelOverlay"}))
        << state["ui"].dump();
}

TEST_F(ScreenFlow, LeavingALevelForTheMenuCountsNothingAndPlayStartsTheSelectedLevel) {
    RunOptions options = Options(json::array({
        {{"whenButton", "ReturnMainMenuButton"}, {"click", "ReturnMainMenuButton"}},
        {{"whenButton", "PlayButton"}, {"dump", ""}},
        {{"afterFrames", 1}, {"click", "PlayButton"}},
        {{"whenButton", "ReturnMainMenuButton"}, {"quit", true}},
    }));
    const std::string atMenu = (_folder / "menu.json").string();
    json steps = json::parse(std::ifstream(options.script));
    steps[1]["dump"] = atMenu;
    std::ofstream(options.script) << steps.dump();
    ASSERT_EQ(RunGame(options), ExitNormal);

    const json menu = json::parse(std::ifstream(atMenu));
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["ui"]["panel"], "MainMenuPanel");
    EXPECT_EQ(menu["level"]["completed"], false);
    EXPECT_FALSE(AnyLevelCompleteReport(menu)) << "leaving is not a loss";
    const json state = State();
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["level"]["id"], "Level000") << "a new player's route selects the first level";
    EXPECT_EQ(state["level"]["started"], true);
    EXPECT_TRUE(ShownInOrder(state["ui"]["opened"],
                             {"InGamePanel", "InterSceneOverlay", "MainMenuPanel", "InterSceneOverlay"}))
        << state["ui"].dump();
}

} // namespace
} // namespace clawline::app
