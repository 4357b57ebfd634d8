#include "HarnessRun.hpp"

#include "app/Autoplayer.hpp"
#include "app/StateDump.hpp"
#include "engine/resources/AssetNode.hpp"

namespace clawline::app {
namespace {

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
        ASSERT_FALSE(state["analytics"].empty());
        EXPECT_EQ(state["analytics"].back()["levelComplete"], win);
    }
}

TEST_F(HarnessRun, ResettingThePreferencesDeletesEveryKeyAndQuits) {
    RunOptions options = Options(json::array({{{"afterFrames", 10}, {"debug", "ResetPreferencesAndQuit"}}}));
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
    EXPECT_GT(states[0]["frame"].get<int>(), 120);
    EXPECT_FALSE(states[0]["sound"].empty()) << "the taps played the claw";
    EXPECT_EQ(states[0], states[1]);
}

TEST_F(HarnessRun, FailuresHaveTheirExitCodes) {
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
        {"out of time", json(), "frames:100000", 2.0, ExitOutOfTime},
    };
    for (const auto& failure : cases) {
        RunOptions options = Options(failure.script);
        options.until = failure.until;
        options.maxSeconds = failure.maxSeconds;
        EXPECT_EQ(RunGame(options), failure.exitCode) << failure.name;
    }
}

TEST_F(HarnessRun, TheAutoplayerWinsTheFirstLevel) {
    int wins = 0;
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        RunOptions options = Options(json());
        options.seed = seed;
        options.autoplay = true;
        options.maxSeconds = 120.0;
        ASSERT_EQ(RunGame(options), ExitNormal) << "seed " << seed;
        const json state = State();
        wins += state["level"]["won"] == true ? 1 : 0;
        EXPECT_EQ(state["level"]["id"], "Level000");
        EXPECT_GT(state["level"]["matches"].get<int>(), 0) << "seed " << seed;
    }
    EXPECT_GE(wins, 1);
}

// The assets with another level catalogue in place of the authored one, while it lives.
class CatalogueInPlace {
public:
    CatalogueInPlace(const fs::path& folder, const fs::path& catalogue)
        : _assets(engine::AssetNode::AssetDirectory()), _folder(folder) {
        fs::create_directories(_folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(_assets)) {
            if (entry.path().filename() != "LevelConfiguration.json") {
                const fs::path link = _folder / entry.path().filename();
                entry.is_directory() ? fs::create_directory_symlink(entry.path(), link)
                                     : fs::create_symlink(entry.path(), link);
            }
        }
        fs::copy_file(catalogue, _folder / "LevelConfiguration.json");
        engine::AssetNode::SetAssetDirectory(_folder);
    }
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
    const CatalogueInPlace fifteen(_folder / "assets", engine::AssetNode::AssetDirectory().parent_path() /
                                                           "tests" / "app" / "FifteenLevelCampaign.json");
    RunOptions options = Options(json());
    options.seed = 1;
    options.autoplay = true;
    options.levels = 12;
    options.maxSeconds = 400.0;
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["level"]["id"], "Level011");
    EXPECT_EQ(state["level"]["won"], true);
    EXPECT_EQ(state["level"]["actionInPlace"], false);
}

TEST(AutoplayerDrop, InsertionsPackTheRunsTheChainWouldPack) {
    const struct {
        const char* name;
        SeenChain chain;
        std::size_t position;
        int kind, count;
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
