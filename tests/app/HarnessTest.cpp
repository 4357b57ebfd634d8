/*
 * Plays the game from JSON scripts and judges a run by the exit code of RunGame and by the state
 * it dumps at the end. A test fills in RunOptions, whose steps wait on a time, a frame count,
 * idleness or a button, runs the game, then reads State(). State() shows the latest run, so it has
 * to be read before the next one starts. Stop signals and the asset directory belong to the whole
 * process, so the tests that change them put them back. The last test plays no game and checks
 * SimulateDrop alone.
 */
#include "HarnessRun.hpp"

#include "app/Autoplayer.hpp"
#include "app/StateDump.hpp"
#include "app/StopSignals.hpp"
#include "engine/resources/AssetNode.hpp"

#include <chrono>
#include <csignal>
#include <thread>

namespace clawline::app {
namespace {

// Plays a win and then a loss. Both count as completed, and won tells them apart. The loss comes
// second and still expects a passed count of 0, so the first run's win must not carry over into
// it.
TEST_F(HarnessRun, DebugStepsEndTheLevelAsAskedAndTheDumpSaysSo) {
    for (const bool win : {true, false}) {
        RunOptions options =
            Options(json::array({{{"afterFrames", 30}, {"debug", win ? "WinLevel" : "LoseLevel"}}}));
        options.until = "level-end";
        ASSERT_EQ(RunGame(options), ExitNormal) << (win ? "win" : "loss");
        const json state = State();
        EXPECT_EQ(state["level"]["id"], "Level000");
        EXPECT_EQ(state["level"]["completed"], true);
        EXPECT_EQ(state["level"]["won"], win);
        EXPECT_EQ(state["player"].value("cumulativePassedLevelCount", 0), win ? 1 : 0)
            << state["player"].dump();
        // Fatal, because back() on an empty array is undefined.
        ASSERT_FALSE(state["analytics"].empty());
        EXPECT_EQ(state["analytics"].back()["levelComplete"], win);
    }
}

TEST_F(HarnessRun, ResettingThePreferencesDeletesEveryKeyAndQuits) {
    RunOptions options = Options(json::array({{{"afterFrames", 10}, {"debug", "ResetPreferencesAndQuit"}}}));
    // Far beyond the step at frame 10, which is about 0.17 s at 60 frames a second; a run that
    // ignored the quit would go on to 30 s and fail the last check.
    options.until = "time:30";
    ASSERT_EQ(RunGame(options), ExitNormal);
    EXPECT_EQ(State()["prefs"], json::object());
    EXPECT_LT(State()["unscaledTime"].get<double>(), 1.0) << "the run ended at the step, not at the time";
}

TEST_F(HarnessRun, OneSeedAndScriptReplayToTheSameState) {
    const json script = json::array({
        {{"at", 2.0}, {"tapToy", {{"chain", 0}, {"index", 2}}}},
        {{"afterIdle", true}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
        {{"afterIdle", true}, {"tap", {0.5, 0.6}}},
        {{"afterFrames", 40}, {"quit", true}},
    });
    json states[2];
    for (json& state : states) {
        ASSERT_EQ(RunGame(Options(script)), ExitNormal);
        state = State();
        for (const char* field : WallClockFields) {
            state.erase(field);
        }
    }
    // The first tap is due at 2.0 s, which is frame 120 at 60 a second, so a higher frame shows
    // that the script got past it and that two idle runs are not being compared.
    EXPECT_GT(states[0]["frame"].get<int>(), 120);
    EXPECT_FALSE(states[0]["sound"].empty()) << "the taps played the claw";
    EXPECT_EQ(states[0], states[1]);
}

TEST_F(HarnessRun, FailuresHaveTheirExitCodes) {
    // An empty until leaves the failing step to end the run. The last case has no script: 100000
    // frames are about 1667 s of play at 60 a second, so its bound of 2 s comes first.
    const struct {
        const char* name;
        json script;
        std::string until;
        double maxSeconds;
        int exitCode;
    } cases[] = {
        {"no such toy", json::array({{{"afterFrames", 5}, {"tapToy", {{"chain", 0}, {"index", 999}}}}}), "",
         900, ExitScriptFailed},
        {"no such chain", json::array({{{"afterFrames", 5}, {"tapToy", {{"chain", 7}, {"index", 0}}}}}), "",
         900, ExitScriptFailed},
        {"no such button", json::array({{{"afterFrames", 5}, {"click", "NoSuchButton"}}}), "", 900,
         ExitScriptFailed},
        {"no such debug option", json::array({{{"debug", "WinEverything"}}}), "", 900, ExitScriptFailed},
        {"not a step", json::array({{{"afterFrames", 5}}}), "", 900, ExitScriptFailed},
        {"a time as text", json::array({{{"at", "soon"}, {"quit", true}}}), "", 900, ExitScriptFailed},
        {"a quit that does not quit", json::array({{{"quit", false}}}), "", 900, ExitScriptFailed},
        {"a dump nowhere", json::array({{{"afterFrames", 5}, {"dump", "/dev/null/state.json"}}}), "", 900,
         ExitScriptFailed},
        {"out of time", json(), "frames:100000", 2.0, ExitOutOfTime},
    };
    for (const auto& failure : cases) {
        RunOptions options = Options(failure.script);
        options.until = failure.until;
        options.maxSeconds = failure.maxSeconds;
        EXPECT_EQ(RunGame(options), failure.exitCode) << failure.name;
    }
    RunOptions folder = Options(json());
    folder.script = _folder.string();
    EXPECT_EQ(RunGame(folder), ExitScriptFailed) << "a folder as the script";
}

// Returns the first item whose field equals value, case included, or null. The pointer leads into
// items, so that json has to outlive it and stay unchanged. An item without the field counts as
// holding an empty string.
const json* Named(const json& items, const std::string& field, const std::string& value) {
    for (const json& item : items) {
        if (item.value(field, "") == value) {
            return &item;
        }
    }
    return nullptr;
}

// Tests a point against the 720 by 1280 screen, edges included: (720, 1280) is on it, (720.5, 0)
// is not. The size of a rect is not considered, so a label passes by its corner alone.
bool OnScreen(double x, double y) {
    return x >= 0.0 && y >= 0.0 && x <= 720.0 && y <= 1280.0;
}

// From a fresh start through the loading screen: the first step waits for a level that can be played.
TEST_F(HarnessRun, TheDumpShowsWhatThePlayerSeesOnceTheLevelCanBePlayed) {
    RunOptions options = Options(json::array({
        {{"afterIdle", true}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
        {{"whenButton", "returnmainmenubutton"}, {"afterFrames", 2}, {"key", "F1"}},
        {{"afterFrames", 2}, {"quit", true}},
    }));
    options.scene = "MainMenu";
    options.maxSeconds = 60.0; // a wait on the home button's name in any case must end
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["scene"], "Gameplay");
    EXPECT_EQ(state["claw"]["state"], "out") << "the first step's tap found a toy and sent the claw";
    ASSERT_EQ(state["claw"]["head"].size(), 3u);
    const json& ui = state["ui"];
    EXPECT_EQ(ui["debugPanelOpen"], true) << "F1 opens the debug panel";
    EXPECT_NE(Named(ui["frames"], "key", "InGamePanel"), nullptr) << ui["frames"].dump();
    EXPECT_EQ(Named(ui["frames"], "key", "InGamePanel")->value("status", ""), "open");
    const json* title = Named(ui["labels"], "text", "LEVEL 1");
    ASSERT_NE(title, nullptr) << ui["labels"].dump();
    EXPECT_TRUE(OnScreen((*title)["rect"]["x"].get<double>(), (*title)["rect"]["y"].get<double>()));
    // The script found this button by a lower-case name, but Named compares exactly and the dump
    // keeps the name's own case.
    const json* home = Named(ui["buttons"], "name", "ReturnMainMenuButton");
    ASSERT_NE(home, nullptr) << ui["buttons"].dump();
    EXPECT_EQ((*home)["pressable"], true);
    ASSERT_FALSE(state["chains"][0]["toys"].empty());
    for (const json& toy : state["chains"][0]["toys"]) {
        ASSERT_TRUE(toy["screen"].is_array()) << toy.dump();
        EXPECT_TRUE(OnScreen(toy["screen"][0].get<double>(), toy["screen"][1].get<double>())) << toy.dump();
    }
}

// The menu's route: named buttons, scrolled by a drag, pressed by the level's number; PLAY by its label.
TEST_F(HarnessRun, TheRouteScrollsByADragAndALevelIsPickedByItsNumber) {
    const fs::path atMenu = _folder / "menu.json";
    const fs::path dragged = _folder / "dragged.json";
    RunOptions options = Options(json::array({
        {{"at", 1.0}, {"debug", "WinLevel"}},
        {{"whenButton", "NextButton"}, {"click", "NextButton"}},
        {{"whenButton", "ReturnMainMenuButton"}, {"click", "ReturnMainMenuButton"}},
        {{"whenButton", "PLAY"}, {"dump", atMenu.string()}},
        {{"afterFrames", 1}, {"drag", {{"from", {0.5, 0.3}}, {"to", {0.5, 0.6}}, {"seconds", 0.5}}}},
        {{"whenButton", "LevelButton1"}, {"dump", dragged.string()}},
        {{"afterFrames", 1}, {"click", 1}},
        {{"afterFrames", 10}, {"click", "play"}},
        {{"afterIdle", true}, {"quit", true}},
    }));
    options.maxSeconds = 60.0;
    ASSERT_EQ(RunGame(options), ExitNormal);
    // Reads a button's y from one of the two dumps written along the way. A button missing from
    // the second dump gives -1e9, which fails the comparison below.
    const auto heightOf = [](const fs::path& file, const char* button) {
        const json state = json::parse(std::ifstream(file));
        const json* found = Named(state["ui"]["buttons"], "name", button);
        return found ? (*found)["rect"]["y"].get<double>() : -1e9;
    };
    // The drag goes from 0.3 to 0.6 of the height, 0.3 * 1280 = 384 units upwards; the check asks
    // for more than 100 of them, not for an exact distance.
    EXPECT_GT(heightOf(dragged, "LevelButton2"), heightOf(atMenu, "LevelButton2") + 100.0)
        << "the route followed the finger up";
    const json state = State();
    EXPECT_EQ(state["scene"], "Gameplay");
    // The win and NextButton had moved the game on to Level001, so Level000 here comes from the
    // pick on the route and not from the level next in line.
    EXPECT_EQ(state["level"]["id"], "Level000") << "the first level, picked on the route, is played";
}

// One play per seed, side by side: a headless play is a pure function of its seed, so each must win.
class AutoplayedFirstLevel : public HarnessRun, public testing::WithParamInterface<std::uint64_t> {};

TEST_P(AutoplayedFirstLevel, TheAutoplayerWinsIt) {
    // With no script and no until, the autoplayer's own play has to end the run; reaching the time
    // bound would give another exit code.
    RunOptions options = Options(json());
    options.seed = GetParam();
    options.autoplay = true;
    options.maxSeconds = 120.0;
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["level"]["id"], "Level000");
    EXPECT_EQ(state["level"]["won"], true);
    EXPECT_GT(state["level"]["matches"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayedFirstLevel, testing::Values(1u, 2u, 3u));

// The tutorial's move packs its runs over the second after the drop; the level, won by the debug option
// before the first of them, still counts them while its object lives.
TEST_F(HarnessRun, MatchesAreCountedUntilTheLevelObjectGoes) {
    const fs::path atWin = _folder / "win.json";
    // The second tap is at 2.0 and the win at 2.3, before a run is packed. afterFrames 0 dumps
    // without waiting for further frames, so the count is still 0 there.
    RunOptions options = Options(json::array({
        {{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
        {{"at", 2.0}, {"tapToy", {{"chain", 0}, {"index", 3}}}},
        {{"at", 2.3}, {"debug", "WinLevel"}},
        {{"afterFrames", 0}, {"dump", atWin.string()}},
    }));
    // Leaves 2.7 s after the win, more than the second the packing takes.
    options.until = "time:5";
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json won = json::parse(std::ifstream(atWin));
    ASSERT_EQ(won["level"]["completed"], true);
    EXPECT_EQ(won["level"]["matches"], 0);
    const json state = State();
    EXPECT_EQ(state["scene"], "Gameplay") << "the level object is still there";
    EXPECT_GE(state["level"]["matches"].get<int>(), 2);
}

// Level003 presents the rocket with a popup that pauses the game until it is claimed: game time stands
// still there, unscaled time runs on.
TEST_F(HarnessRun, TimeStopsCountGameTimeAndRealtimeStopsCountUnscaledTime) {
    // Three wins lead from Level000 to Level003; both runs below play these same steps.
    json steps = json::array();
    for (int level = 0; level < 3; ++level) {
        steps.push_back({{"afterIdle", true}, {"debug", "WinLevel"}});
        steps.push_back({{"whenButton", "NextButton"}, {"click", "NextButton"}});
    }
    RunOptions gameTime = Options(steps);
    gameTime.until = "time:12";
    // Above the 12 s goal, so a game that did not pause would reach the goal first and exit
    // normally.
    gameTime.maxSeconds = 16.0;
    EXPECT_EQ(RunGame(gameTime), ExitOutOfTime) << "the paused game never reaches 12 s of game time";
    EXPECT_EQ(State()["ui"]["popup"], "NewFeaturePopup");

    RunOptions unscaled = Options(steps);
    unscaled.until = "realtime:14";
    unscaled.maxSeconds = 16.0;
    ASSERT_EQ(RunGame(unscaled), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["ui"]["popup"], "NewFeaturePopup");
    EXPECT_LT(state["time"].get<double>(), 12.0);
    // The tolerance allows for rounding in a time added up frame by frame.
    EXPECT_GE(state["unscaledTime"].get<double>(), 14.0 - 1e-6);
}

// A kill or a closed terminal ends the game as a quit does: logged, and the state written.
// Replays of real play compare against the state the window's run ends with.
TEST_F(HarnessRun, APlayedRunWritesItsStateWhenItEnds) {
    RunOptions options = Options(json());
    options.headless = false;
    options.seconds = 0.5;
    ASSERT_EQ(RunGame(options), ExitNormal);
    ASSERT_TRUE(fs::exists(_folder / "state.json")) << "--state-out is written at the end of a windowed run";
    EXPECT_GT(State()["frame"].get<int>(), 0);
}

TEST_F(HarnessRun, ATerminateSignalEndsTheRunAsAQuitDoes) {
    // Has to come before the thread starts: with the default action in place, SIGTERM would end
    // the test process itself.
    CatchStopSignals();
    RunOptions options = Options(json());
    // Far more game time than the second before the kill can play, however fast the machine.
    options.until = "time:1000000";
    options.maxSeconds = 1e7;
    // RunGame keeps this thread busy until the run ends, so the signal must be sent from another
    // one.
    std::thread killer([] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        kill(getpid(), SIGTERM);
    });
    const int exitCode = RunGame(options);
    // Joined before the checks, since destroying a joinable thread terminates the program. The
    // lines after it clear the signal state and bring back the default actions, so that nothing of
    // this test reaches later runs in the process.
    killer.join();
    ForgetStopSignal();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    EXPECT_EQ(exitCode, ExitNormal);
    const json state = State();
    EXPECT_LT(state["time"].get<double>(), 1000000.0);
    bool logged = false;
    for (const json& line : state["log"]) {
        logged = logged || line.get<std::string>().find("Stopped by SIGTERM") != std::string::npos;
    }
    EXPECT_TRUE(logged) << state["log"].dump();
}

// The assets with another level catalogue in place of the authored one, while it lives.
class CatalogueInPlace {
public:
    // Builds a folder of links to the current assets, with the given catalogue copied in as
    // LevelConfiguration.json, and makes it the asset directory. The folder must not hold those
    // names yet, or creating a link throws. Switching is the last step, so a failure before it
    // leaves the directory setting as it was.
    CatalogueInPlace(const fs::path& folder, const fs::path& catalogue)
        : _assets(engine::AssetNode::AssetDirectory()), _folder(folder) {
        fs::create_directories(_folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(_assets)) {
            if (entry.path().filename() != "LevelConfiguration.json") {
                // A link's target is resolved from the folder that holds the link, so the asset
                // directory has to be an absolute path for the links to lead back to it.
                const fs::path link = _folder / entry.path().filename();
                entry.is_directory() ? fs::create_directory_symlink(entry.path(), link)
                                     : fs::create_symlink(entry.path(), link);
            }
        }
        fs::copy_file(catalogue, _folder / "LevelConfiguration.json");
        engine::AssetNode::SetAssetDirectory(_folder);
    }
    // Restores the setting alone; the folder of links stays on disk.
    ~CatalogueInPlace() { engine::AssetNode::SetAssetDirectory(_assets); }
    CatalogueInPlace(const CatalogueInPlace&) = delete;
    CatalogueInPlace& operator=(const CatalogueInPlace&) = delete;

private:
    fs::path _assets;
    fs::path _folder;
};

// Replays of whole campaigns: minutes under the sanitizers, so they run apart from the default suite.
class HarnessLongRun : public HarnessRun {};

// Level011 of the first fifteen-level campaign used to hang for ever: four toys released onto a chain that
// the chain behind swallowed while they were still flying never reported their landing, so the action never
// ended. That campaign is kept beside this test so the bot meets the same moment again; the moment itself is
// set up directly in ChainManagerPlay.ToysReleasedOntoAChainThatIsSwallowedMidFlightLandAndTheActionEnds.
TEST_F(HarnessLongRun, AReleaseOntoAChainThatMergesAwayStillEndsItsAction) {
    // A named object, since a temporary would restore the assets before RunGame. The catalogue's
    // path is worked out from the asset directory before the constructor changes it.
    const CatalogueInPlace fifteen(_folder / "assets", engine::AssetNode::AssetDirectory().parent_path() /
                                                           "tests" / "app" / "FifteenLevelCampaign.json");
    RunOptions options = Options(json());
    options.seed = 1;
    options.autoplay = true;
    // Level000 to Level011 are twelve levels, which makes Level011 the last one played.
    options.levels = 12;
    options.maxSeconds = 400.0;
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["level"]["id"], "Level011");
    EXPECT_EQ(state["level"]["won"], true);
    EXPECT_EQ(state["level"]["actionInPlace"], false);
}

// Checks SimulateDrop on bare numbers. In the case with the closing gap, a 2 dropped into 1 1 2 2
// 1 makes 1 1 2 2 2 1; the three 2s go, the gap closes to 1 1 1, and these go too: 6 packed, 1
// reaction.
TEST(AutoplayerDrop, InsertionsPackTheRunsTheChainWouldPack) {
    const struct {
        const char* name;
        SeenChain chain;
        // Runs from 0 to the chain's length: 3 in the chain 1 3 3 drops at the back.
        std::size_t position;
        int kind, count;
        // Toys packed, then reactions. Three 2s dropped between 1 and 3 give {0, 0}, because a run
        // needs a toy already on the chain; a 0 stands for an unseen toy and does not match even
        // another 0.
        DropOutcome expected;
    } cases[] = {
        {"two beside one", {1, 2, 2, 3}, 1, 2, 1, {3, 0}},
        {"a toy of the chain has to join", {1, 3}, 1, 2, 3, {0, 0}},
        {"two dropped beside two", {1, 2, 2, 3}, 1, 2, 2, {4, 0}},
        {"the gap closes onto a run", {1, 1, 2, 2, 1}, 2, 2, 1, {6, 1}},
        {"a reaction needs three at the gap", {1, 2, 2, 1, 3}, 1, 2, 1, {0 + 3, 0}},
        {"unseen toys never match", {0, 0, 1}, 0, 0, 1, {0, 0}},
        {"at the back", {1, 3, 3}, 3, 3, 1, {3, 0}},
    };
    for (const auto& drop : cases) {
        const DropOutcome outcome = SimulateDrop(drop.chain, drop.position, drop.kind, drop.count);
        EXPECT_EQ(outcome.packed, drop.expected.packed) << drop.name;
        EXPECT_EQ(outcome.reactions, drop.expected.reactions) << drop.name;
    }
}

} // namespace
} // namespace clawline::app
