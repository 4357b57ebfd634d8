// A played game saved as a replay plays back to the same state; a replay that cannot be played is refused
// with one line, and one cut short by a kill plays to its last whole line.
#include "HarnessRun.hpp"

#include "app/Replay.hpp"
#include "app/StateDump.hpp"

#include <fstream>
#include <sstream>

namespace clawline::app {
namespace {

class Replays : public HarnessRun {
protected:
    // Plays `script` with a replay recorded, then the replay in a fresh folder; returns both states.
    std::pair<json, json> RecordAndReplay(const json& script, const std::string& until) {
        RunOptions played = Options(script);
        played.until = until;
        played.record = Recording();
        EXPECT_EQ(RunGame(played), ExitNormal);
        const json recorded = Comparable(State());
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
    EXPECT_LT(ReadRecording().size(), 8000u) << "a replay of a few seconds is a few KB";
}

TEST_F(Replays, AKilledGamesReplayPlaysToItsLastWholeLine) {
    RunOptions played = Options(json::array({{{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}}}));
    played.until = "time:3";
    played.record = Recording();
    ASSERT_EQ(RunGame(played), ExitNormal);
    std::string text = ReadRecording();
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
    const std::string start =
        R"({"clawlineReplay":1,"version":")" + ReplayVersion() +
        R"(","seed":1,"screen":[720,1280],"pixelRatio":1,"language":"","scene":"Gameplay","save":{}})";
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
    };
    for (const auto& c : cases) {
        WriteRecording(c.text);
        engine::Log::ClearRecent();
        RunOptions replayed;
        replayed.replay = Recording();
        replayed.dataDir = (_folder / "replayed").string();
        EXPECT_EQ(RunGame(replayed), ExitScriptFailed) << c.text;
        const auto recent = engine::Log::Recent();
        ASSERT_EQ(recent.size(), 1u) << c.text;
        EXPECT_NE(recent.back().text.find(c.said), std::string::npos) << recent.back().text;
    }
}

} // namespace
} // namespace clawline::app
