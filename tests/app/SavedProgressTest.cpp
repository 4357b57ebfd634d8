// Whole runs of the game on saved progress: a run killed at any moment, and saved states that once stopped
// the state dump.
#include "app/HarnessRun.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace clawline::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SavedProgressTest : public HarnessRun {
protected:
    // A run on its own data folder, as a player's game is: no script, no state file.
    RunOptions PlayerOptions(const fs::path& data) const {
        RunOptions options;
        options.headless = true;
        options.seed = 5;
        options.scene = "Gameplay";
        options.dataDir = data.string();
        return options;
    }
};

// What a kill left in one player's folder.
struct Saved {
    int passed = 0;
    int currentLevel = 1;
    int reportedWins = 0;
};

// Read as a tool reads the store beside a running game: straight from SQLite, taking no game's lock.
std::optional<std::string> ReadPreference(const fs::path& store, const char* key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
        if (query && sqlite3_step(query) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

Saved ReadSaved(const fs::path& data) {
    Saved saved;
    const fs::path store = data / "preferences.sqlite3";
    if (const auto record = ReadPreference(store, "PlayerData")) {
        saved.passed = json::parse(*record).value("cumulativePassedLevelCount", 0);
    }
    if (const auto level = ReadPreference(store, "currentLevel")) {
        saved.currentLevel = std::stoi(*level);
    }
    std::ifstream outbox(data / "publisher-outbox.jsonl");
    for (std::string line; std::getline(outbox, line);) {
        const json report = json::parse(line, nullptr, false);
        saved.reportedWins += report.is_object() && report.value("event", "") == "gameFinished" &&
                              report.value("levelComplete", false);
    }
    return saved;
}

pid_t StartAutoplay(RunOptions options, std::uint64_t seed) {
    options.autoplay = true;
    options.levels = 20;
    options.maxSeconds = 20000;
    options.seed = seed;
    const pid_t game = fork();
    if (game == 0) {
        std::_Exit(RunGame(options));
    }
    return game;
}

void Kill(pid_t game) {
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
}

void ExpectWhole(const Saved& saved) {
    EXPECT_GE(saved.passed, saved.reportedWins) << "a reported win was lost";
    EXPECT_EQ(saved.currentLevel, saved.passed + 1) << "the counters are out of step";
}

// The suite's short form of tools/kill_trials.py: a player killed at random moments of the autoplayer's
// campaign, every run going on from what the last one saved; the last kill comes the moment a new win is seen
// in the store, between its commit and its report. One case a player, so that ctest plays them side by side.
class KilledPlayer : public SavedProgressTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledPlayer, KeepsEveryReportedWinAndItsCounters) {
    std::mt19937 random(7 + GetParam());
    std::uniform_int_distribution<int> lifetimeMs(100, 2000);
    for (int round = 0; round < 7; ++round) {
        const pid_t game = StartAutoplay(PlayerOptions(_folder), random());
        ASSERT_GE(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        Kill(game);
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectWhole(ReadSaved(_folder));
    }
    const int before = ReadSaved(_folder).passed;
    const pid_t game = StartAutoplay(PlayerOptions(_folder), random());
    ASSERT_GE(game, 0);
    SCOPED_TRACE("killed at a win");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadSaved(_folder).passed == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Kill(game);
    const Saved saved = ReadSaved(_folder);
    EXPECT_GT(saved.passed, before) << "the autoplayer won no level";
    ExpectWhole(saved);
}

INSTANTIATE_TEST_SUITE_P(SavedProgressTest, KilledPlayer, ::testing::Values(0, 1, 2));

TEST_F(SavedProgressTest, TheStateDumpIsWrittenWhateverTheSavedRecordHolds) {
    const struct {
        const char* what;
        std::string record;
    } cases[] = {
        {"a record without money",
         R"({"levelProgresses":[],"inventory":{"_currencies":{}},"selectedLevelToPlay":{"value":"Level000"}})"},
        {"a record with a byte that is not text", "{\"levelPlayCounts\":[{\"worldName\":\"\xff\"}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = _folder / c.what;
        {
            engine::PreferenceStore store((data / "preferences.sqlite3").string());
            store.SetInt("IsFreshSave", 0);
            store.SetString("PlayerData", c.record);
        }
        engine::Log::ClearRecent();
        RunOptions options = PlayerOptions(data);
        options.until = "frames:5";
        options.stateOut = (data / "state.json").string();
        ASSERT_EQ(RunGame(options), ExitNormal);
        std::ifstream in(options.stateOut);
        const json state = json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object()) << "the dump is JSON";
        EXPECT_EQ(state["money"], 0);
        EXPECT_TRUE(state["prefs"].contains("PlayerData"));
    }
}

} // namespace
} // namespace clawline::app
