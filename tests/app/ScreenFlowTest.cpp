// The game as a player meets it, driven through the harness with real taps on the real screens.
#include "HarnessRun.hpp"

#include <algorithm>

namespace clawline::app {
namespace {

using ScreenFlow = HarnessRun;

// The script is null JSON, so no step taps or quits: the run ends through `until`, as soon as the
// in-game panel is reached.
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
    // A lower bound of 2.5 seconds, which holds only if the two waits follow one another; run side
    // by side they could end near 1.5 and would fail here.
    EXPECT_GE(state["unscaledTime"].get<double>(), 1.5 + 1.0)
        << "the SDK's start, then a second between scenes";
}

TEST_F(ScreenFlow, AWinShowsTheVictoryPanelAndNextPlaysTheFollowingLevelBehindTheCutOut) {
    // The last step presses nothing. It waits for the in-level button and quits, so the state is
    // written while Level001 is in play, which is why the checks expect it started but not
    // completed.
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
    // `value` gives 0 when the player's record has no such key, so a count that was never written
    // fails here, where 1 is expected.
    EXPECT_EQ(state["player"].value("cumulativePassedLevelCount", 0), 1);
    EXPECT_TRUE(
        ShownInOrder(state["ui"]["opened"], {"InGamePanel", "VictoryPanel", "LoadCurrentLevelOverlay"}))
        << state["ui"].dump();
    EXPECT_EQ(state["ui"]["panel"], "InGamePanel");
}

// Between the scene's restart after NEXT and the next level's start report, a tap sends no claw: the state
// must not say the level has started there.
TEST_F(ScreenFlow, TheNextLevelIsStartedOnlyFromItsStartReport) {
    // The win and the press on NEXT are fixed; the dumps are appended after them, so the first is
    // taken three frames after the press.
    json steps = json::array(
        {{{"at", 1.0}, {"debug", "WinLevel"}}, {{"whenButton", "NextButton"}, {"click", "NextButton"}}});
    // Forty dumps three frames apart follow about 120 frames after the press. Each has its own
    // file, because they are read only after the game has ended.
    for (int i = 0; i < 40; ++i) {
        steps.push_back({{"afterFrames", 3},
                         {"dump", (_folder / ("after-next-" + std::to_string(i) + ".json")).string()}});
    }
    steps.push_back({{"afterFrames", 1}, {"quit", true}});
    ASSERT_EQ(RunGame(Options(steps)), ExitNormal);
    int startedSeen = 0;
    for (int i = 0; i < 40; ++i) {
        std::ifstream in(_folder / ("after-next-" + std::to_string(i) + ".json"));
        const json state = json::parse(in);
        // Each dump carries the reports sent so far. Level000 sends the first "gameStarted", so a
        // count of 1 means that Level001 has not reported yet, and 2 means that it has.
        int startReports = 0;
        for (const json& report : state["analytics"]) {
            startReports += report["event"] == "gameStarted" ? 1 : 0;
        }
        // Dumps that still show Level000, or Level001 not yet started, are passed over: they are
        // right whatever the count.
        if (state["level"]["id"] == "Level001" && state["level"]["started"] == true) {
            ++startedSeen;
            EXPECT_EQ(startReports, 2) << "frame " << state["frame"] << ": started before its start report";
        }
    }
    // Without this the test would pass when no dump caught the level started, since the check in
    // the loop would never have run.
    EXPECT_GT(startedSeen, 0) << "the next level started within the dumps";
}

TEST_F(ScreenFlow, RetryAfterALossPlaysTheSameLevelAgain) {
    // The same path as after a win, but through the lose panel: the level's id has to stay
    // Level000 while the level itself begins afresh.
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
    // Unlike after a win, a record without the count passes here too, since the default is the
    // expected 0.
    EXPECT_EQ(state["player"].value("cumulativePassedLevelCount", 0), 0);
    EXPECT_TRUE(ShownInOrder(state["ui"]["opened"], {"InGamePanel", "LosePanel", "LoadCurrentLevelOverlay"}))
        << state["ui"].dump();
}

// Plays the steps with a dump of the state once the menu's play button can be pressed; returns that dump.
json PlayThroughTheMenu(const RunOptions& options, const fs::path& atMenu) {
    // `options.script` is the path of the steps already written. They are read back, extended and
    // written over the same file, so the options need no change before the run.
    json steps = json::parse(std::ifstream(options.script));
    steps.push_back({{"whenButton", "PlayButton"}, {"dump", atMenu.string()}});
    // The press is a step of its own because a step takes one action only; the dump is therefore
    // finished a frame before the menu is left.
    steps.push_back({{"afterFrames", 1}, {"click", "PlayButton"}});
    steps.push_back({{"whenButton", "ReturnMainMenuButton"}, {"quit", true}});
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game reads it.
    std::ofstream(options.script) << steps.dump();
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns json.
    EXPECT_EQ(RunGame(options), ExitNormal);
    return json::parse(std::ifstream(atMenu));
}

// Counts the reports whose "levelComplete" is not null, whatever it holds, so a level reported as
// lost would count as well as one won.
int LevelCompleteReports(const json& state) {
    return static_cast<int>(
        std::count_if(state["analytics"].begin(), state["analytics"].end(),
                      [](const json& report) { return !report["levelComplete"].is_null(); }));
}

// Two moments of one run are compared: `menu` is the dump taken at the main menu, and `State()` is
// what the game wrote at its end, after the play button led back into the level.
TEST_F(ScreenFlow, LeavingALevelForTheMenuCountsNothingAndPlayReturnsToIt) {
    const json menu =
        PlayThroughTheMenu(Options(json::array({
                               {{"at", 1.0}, {"debug", "WinLevel"}},
                               {{"whenButton", "NextButton"}, {"click", "NextButton"}},
                               {{"whenButton", "ReturnMainMenuButton"}, {"click", "ReturnMainMenuButton"}},
                           })),
                           _folder / "menu.json");
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["ui"]["panel"], "MainMenuPanel");
    EXPECT_EQ(menu["level"]["id"], "Level001");
    EXPECT_EQ(menu["level"]["completed"], false);
    // Level000's win makes the 1. A report sent on leaving Level001 would make it 2.
    EXPECT_EQ(LevelCompleteReports(menu), 1) << "only the won first level: leaving is not a loss";
    EXPECT_EQ(menu["player"].value("cumulativePassedLevelCount", 0), 1);
    const json state = State();
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["level"]["id"], "Level001") << "the route selects the furthest level reached";
    EXPECT_EQ(state["level"]["started"], true);
    // InterSceneOverlay is named twice because it covers both changes of scene, out to the menu
    // and back into play.
    EXPECT_TRUE(
        ShownInOrder(state["ui"]["opened"], {"VictoryPanel", "LoadCurrentLevelOverlay", "InterSceneOverlay",
                                             "MainMenuPanel", "InterSceneOverlay"}))
        << state["ui"].dump();
}

TEST_F(ScreenFlow, ANewPlayerWhoLostGoesHomeAndThePlayButtonStartsTheFirstLevel) {
    // Home is reached here by the MainMenuButton that follows a loss, not by the
    // ReturnMainMenuButton that the other tests wait for during play.
    const json menu = PlayThroughTheMenu(Options(json::array({
                                             {{"at", 1.0}, {"debug", "LoseLevel"}},
                                             {{"whenButton", "MainMenuButton"}, {"click", "MainMenuButton"}},
                                         })),
                                         _folder / "menu.json");
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["ui"]["panel"], "MainMenuPanel");
    const json state = State();
    // Nothing was won, so the play button has no later level to offer and starts Level000 again.
    EXPECT_EQ(state["level"]["id"], "Level000");
    EXPECT_EQ(state["level"]["started"], true);
    EXPECT_TRUE(ShownInOrder(state["ui"]["opened"],
                             {"LosePanel", "InterSceneOverlay", "MainMenuPanel", "InterSceneOverlay"}))
        << state["ui"].dump();
}

} // namespace
} // namespace clawline::app
