// A played game saved as a replay plays back to the same state; a replay that cannot be played is refused
// with one line, and one cut short by a kill plays to its last whole line.
#include "HarnessRun.hpp"

#include "app/Replay.hpp"
#include "app/StateDump.hpp"

#include "engine/host/Engine.hpp"

#include <fstream>
#include <optional>
#include <sstream>

namespace clawline::app {
namespace {

// Records a play, replays it and lets a test compare the two dumps. Recording() is one fixed path
// in the test's folder, so a new recording replaces the last.
class Replays : public HarnessRun {
protected:
    // Plays `script` with a replay recorded, then the replay in a fresh folder; returns both states.
    // With no `until` the run ends with its script.
    std::pair<json, json> RecordAndReplay(const json& script, const std::string& until) {
        RunOptions played = Options(script);
        played.until = until;
        played.record = Recording();
        EXPECT_EQ(RunGame(played), ExitNormal);
        // Read before the replay runs, since the replay writes its own state over the same file.
        const json recorded = Comparable(State());
        // Default options and not Options(), because seed, scene and screen have to come from the
        // recording's first line.
        RunOptions replayed;
        replayed.replay = Recording();
        replayed.dataDir = (_folder / "replayed").string();
        fs::remove_all(replayed.dataDir); // a folder of its own, as a replay gets by default
        replayed.stateOut = (_folder / "state.json").string();
        EXPECT_EQ(RunGame(replayed), ExitNormal);
        return {recorded, Comparable(State())};
    }
    std::string Recording() const { return (_folder / "replay.jsonl").string(); }
    static json Comparable(json state) {
        state.erase("log"); // names the folders and the replay's own lines
        for (const char* field : WallClockFields) {
            state.erase(field);
        }
        return state;
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // run opens it. Binary mode keeps the bytes as given, which the tests with cut and broken
    // lines rely on.
    void WriteRecording(const std::string& text) const {
        std::ofstream(Recording(), std::ios::binary) << text;
    }
    std::string ReadRecording() const {
        std::ifstream in(Recording(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Replays, APlayedLevelAndATripToTheMenuPlayBackToTheSameState) {
    const auto [level, levelAgain] =
        RecordAndReplay(json::array({
                            {{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
                            {{"at", 2.3}, {"tapToy", {{"chain", 0}, {"index", 3}}}},
                            {{"at", 4.0}, {"tap", {0.3, 0.6}}},
                        }),
                        "time:6");
    // Makes sure that something was played; two empty runs would be equal as well.
    EXPECT_GE(level["level"]["matches"].get<int>(), 1);
    EXPECT_EQ(levelAgain, level);

    const auto [menu, menuAgain] =
        RecordAndReplay(json::array({
                            {{"whenButton", "ReturnMainMenuButton"}, {"click", "ReturnMainMenuButton"}},
                            {{"whenButton", "PLAY"}, {"click", "PLAY"}},
                            {{"afterIdle", true}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
                        }),
                        "time:14");
    EXPECT_EQ(menu["scene"], "Gameplay");
    EXPECT_EQ(menuAgain, menu);
    // 14 s are 840 frames at 60 a second, so 8000 bytes leave fewer than 10 a frame: the file
    // holds inputs as they come, not a full record for each frame.
    EXPECT_LT(ReadRecording().size(), 8000u) << "a replay of a few seconds is a few KB";
}

TEST_F(Replays, ALostLevelARetryAndTheDebugPanelPlayBackToTheSameState) {
    // Four times as fast through the panel's slider, the line reaches the grinder untouched; the retry is
    // played at the normal pace.
    const auto [lost, lostAgain] =
        RecordAndReplay(json::array({
                            {{"at", 0.5}, {"slider", {{"name", "Time scale"}, {"value", 4.0}}}},
                            {{"whenButton", "RetryButton"}, {"click", "RetryButton"}},
                            {{"afterIdle", true}, {"slider", {{"name", "Time scale"}, {"value", 1.0}}}},
                            {{"afterFrames", 1}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
                            {{"afterFrames", 90}, {"key", "F1"}},
                        }),
                        "");
    // Without these checks the two dumps could agree on a run that was not lost at all. The
    // retried level is started and not yet completed when the script ends.
    EXPECT_TRUE(ShownInOrder(lost["ui"]["opened"], {"LosePanel", "LoadCurrentLevelOverlay"})) << lost["ui"];
    EXPECT_EQ(lost["level"]["started"], true);
    EXPECT_EQ(lost["level"]["completed"], false);
    EXPECT_EQ(lostAgain, lost);

    // A win through the panel's button, the next level, then the menu and back.
    const auto [won, wonAgain] =
        RecordAndReplay(json::array({
                            {{"at", 1.0}, {"debug", "WinLevel"}},
                            {{"whenButton", "NextButton"}, {"click", "NextButton"}},
                            {{"whenButton", "ReturnMainMenuButton"}, {"click", "ReturnMainMenuButton"}},
                            {{"whenButton", "PlayButton"}, {"click", "PlayButton"}},
                            {{"afterIdle", true}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
                            {{"afterFrames", 60}, {"key", "F1"}},
                        }),
                        "");
    // The menu and its play button lead back to the second level, and the win before it is counted
    // once.
    EXPECT_EQ(won["level"]["id"], "Level001");
    EXPECT_EQ(won["player"].value("cumulativePassedLevelCount", 0), 1);
    EXPECT_EQ(wonAgain, won);
}

TEST_F(Replays, APointerTheDrawnPanelKeptFromTheGameStaysThePanelsInTheReplay) {
    // The panel claims its area as it is drawn, which a replay without a window never does.
    const engine::ScreenArea panel{{0.f, 1000.f}, {300.f, 1280.f}};
    // Runs six steps and returns the pointer counts after each. A null replay is the live side,
    // which reports input by hand: the area is claimed at step 2, pressed inside at 3 with (100,
    // 1100), released at 4, pressed outside at 5 with (100, 500), released at 6. With a replay,
    // the feed supplies the input instead.
    const auto play = [&](engine::Engine& engine, const Replay* replay) {
        std::optional<ReplayFeed> feed;
        if (replay) {
            feed.emplace(*replay);
        }
        std::vector<std::pair<std::size_t, std::size_t>> seen; // (the game's, the panel's) pointers
        for (int step = 1; step <= 6; ++step) {
            if (!replay && step == 2) {
                engine.GetInput().SetClaimedArea(panel);
            }
            if (!replay && (step == 3 || step == 5)) {
                engine.GetInput().Report(0, {100.f, step == 3 ? 1100.f : 500.f},
                                         true); // in the panel, then not
            }
            if (!replay && (step == 4 || step == 6)) {
                engine.GetInput().Report(0, {100.f, 500.f}, false);
            }
            // Input must be in place before Advance, as on the live side, or the step would not
            // see it.
            if (feed) {
                feed->BeforeStep(engine);
            }
            engine.Advance(1, 1.0 / 60.0);
            seen.push_back({engine.GetInput().Pointers().size(), engine.GetInput().ClaimedPointers().size()});
        }
        return seen;
    };
    std::vector<std::pair<std::size_t, std::size_t>> recorded;
    {
        // The block destroys this engine and its recorder before the file is loaded below, so the
        // recording is finished by then.
        engine::Engine engine;
        engine.AddModule(std::make_unique<ReplayRecorder>(Recording(), ReplayStart(), engine));
        recorded = play(engine, nullptr);
    }
    // Entries count from 0, so recorded[2] is step 3.
    ASSERT_EQ(recorded[2], (std::pair<std::size_t, std::size_t>{0, 1})) << "the press inside the panel";
    ASSERT_EQ(recorded[4], (std::pair<std::size_t, std::size_t>{1, 0})) << "the press outside it";
    const Replay replay = Replay::Load(Recording());
    engine::Engine engine;
    // This engine has no area claimed by hand, so equal counts mean that the claim travelled in
    // the recording.
    EXPECT_EQ(play(engine, &replay), recorded);
}

TEST_F(Replays, APagesSafeAreaInsetsMoveTheHudInTheReplayToo) {
    // Writes a replay by hand, with inputs between the first line and an end at 30, plays it and
    // returns the top edge of the LEVEL 1 label. y grows upwards, so the top is y plus height.
    // inputs must be empty or end with a line break; a label not found gives 0.
    const auto levelLabelTop = [&](const std::string& inputs) {
        WriteRecording(
            R"({"clawlineReplay":1,"version":")" + ReplayVersion() +
            R"(","seed":1,"screen":[720,1280],"pixelRatio":1,"language":"en","scene":"Gameplay","save":{}})"
            "\n" +
            inputs + R"({"end":30})" + "\n");
        RunOptions replayed;
        replayed.replay = Recording();
        replayed.dataDir = (_folder / "replayed").string();
        fs::remove_all(replayed.dataDir);
        replayed.stateOut = (_folder / "state.json").string();
        EXPECT_EQ(RunGame(replayed), ExitNormal);
        const json state = State();
        for (const json& label : state["ui"]["labels"]) {
            if (label["text"] == "LEVEL 1") {
                return label["rect"]["y"].get<float>() + label["rect"]["height"].get<float>();
            }
        }
        return 0.f;
    };
    const float plain = levelLabelTop("");
    const float belowANotch = levelLabelTop(R"({"s":2,"insets":[120,0,0,0]})"
                                            "\n");
    EXPECT_GT(plain, 0.f);
    // The top inset comes first in the list: 120 there, with a pixel ratio of 1, lowers the label
    // by 120 units.
    EXPECT_NEAR(plain - belowANotch, 120.f, 1.f) << "the HUD keeps clear of the page's notch";
    // A third run in the same process, after one with insets, shows that they do not stay behind.
    EXPECT_EQ(levelLabelTop(""), plain) << "a replay starts from no page's insets";
}

TEST_F(Replays, AKilledGamesReplayPlaysToItsLastWholeLine) {
    RunOptions played = Options(json::array({{{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}}}));
    played.until = "time:3";
    played.record = Recording();
    ASSERT_EQ(RunGame(played), ExitNormal);
    std::string text = ReadRecording();
    // An end line like {"end":180} has 12 bytes with its line break, so taking off 8 cuts into
    // that line and leaves those before it whole.
    text.resize(text.size() - 8); // the last line cut mid-way, as a kill leaves it
    WriteRecording(text);
    RunOptions replayed;
    replayed.replay = Recording();
    replayed.dataDir = (_folder / "replayed").string();
    replayed.stateOut = (_folder / "state.json").string();
    EXPECT_EQ(RunGame(replayed), ExitNormal);
    const json state = State();
    EXPECT_EQ(state["frame"], 180) << "the last whole line says the game came to three seconds";
    bool said = false;
    for (const json& line : state["log"]) {
        said = said || line.get<std::string>().find("played to its last whole line") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

TEST_F(Replays, AReplayThatCannotBePlayedIsRefusedWithOneLine) {
    // A valid first line without its line break, so that a case built on it fails by what it adds.
    // It carries the running version because another one is refused, as the third case shows.
    const std::string start =
        R"({"clawlineReplay":1,"version":")" + ReplayVersion() +
        R"(","seed":1,"screen":[720,1280],"pixelRatio":1,"language":"","scene":"Gameplay","save":{}})";
    // said is a part of the expected message. A broken line with a whole line after it is refused,
    // unlike the cut last line in the test above.
    const struct {
        std::string text;
        std::string said;
    } cases[] = {
        {"", "is empty"},
        {"garbage\n", "not JSON"},
        {R"({"clawlineReplay":1,"version":"0.0.1","seed":1})"
         "\n",
         "recorded by version 0.0.1"},
        {start + "\n" + R"({"s":5,"p":[0,3.5,0.5,true]})" + "\n", "fractions of the screen"},
        {start + "\n" + R"({"s":5,"k":"F12"})" + "\n", "unknown key"},
        {start + "\n" + R"({"s":9,"f":1})" + "\n" + R"({"s":5,"f":0})" + "\n", "goes back in time"},
        {start + "\n" + "{not json}\n" + R"({"end":5})" + "\n", "not JSON"},
        {start + "\n" + R"({"s":5,"slider":["Time scale","fast"]})" + "\n",
         "a slider move is [label, value]"},
        {start + "\n" + R"({"s":5,"debug":["GameCycle"]})" + "\n", "a debug action is [category, name]"},
        {start + "\n" + R"({"s":5,"claim":[0,0,2,1]})" + "\n", "claimed area"},
        {start + "\n" + R"({"s":5,"insets":[0,0,0]})" + "\n", "safe-area insets"},
        {R"({"clawlineReplay":1,"version":")" + ReplayVersion() +
             R"(","seed":1,"screen":[720,1280],"pixelRatio":0,"language":"","scene":"Gameplay","save":{}})" +
             "\n",
         "pixel ratio"},
    };
    for (const auto& c : cases) {
        WriteRecording(c.text);
        // The recent log outlives a run, so it is emptied for the count below to see this refusal
        // alone.
        engine::Log::ClearRecent();
        RunOptions replayed;
        replayed.replay = Recording();
        replayed.dataDir = (_folder / "replayed").string();
        EXPECT_EQ(RunGame(replayed), ExitScriptFailed) << c.text;
        const auto recent = engine::Log::Recent();
        // Fatal, because back() needs an entry to read.
        ASSERT_EQ(recent.size(), 1u) << c.text;
        EXPECT_NE(recent.back().text.find(c.said), std::string::npos) << recent.back().text;
    }
}

} // namespace
} // namespace clawline::app
