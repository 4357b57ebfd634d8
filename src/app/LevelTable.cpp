#include "app/LevelTable.hpp"

#include "app/GameRun.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>

namespace clawline::app {
namespace {

// Enough level ends for every level of the catalogue and a few losses on the way.
constexpr int LevelEndsPerPlay = 200;

struct Row {
    int tries = 0;
    int wins = 0;
    double seconds = 0.0;
    int matches = 0;
    int combos = 0;
    double worst = 0.0;
    int stalled = 0;
};

} // namespace

void WriteLevelTable(const std::vector<LevelOutcome>& outcomes, std::ostream& out) {
    std::vector<std::string> order;
    std::map<std::string, Row> rows;
    for (const LevelOutcome& outcome : outcomes) {
        if (!rows.contains(outcome.id)) {
            order.push_back(outcome.id);
        }
        Row& row = rows[outcome.id];
        ++row.tries;
        row.wins += outcome.won ? 1 : 0;
        row.worst = std::max(row.worst, outcome.worstFraction);
        if (outcome.stalled) {
            ++row.stalled; // a stuck try says nothing about how long or how well the level plays
            continue;
        }
        row.seconds += outcome.seconds;
        row.matches += outcome.matches;
        row.combos += outcome.combos;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%-10s %6s %5s %10s %8s %7s %11s %8s\n", "level", "tries", "wins",
                  "avg s", "matches", "combos", "worst front", "stalled");
    out << line;
    for (const std::string& id : order) {
        const Row& row = rows[id];
        const double tries = std::max(row.tries - row.stalled, 1);
        std::snprintf(line, sizeof line, "%-10s %6d %5d %10.1f %8.1f %7.1f %11.3f %8d\n", id.c_str(),
                      row.tries, row.wins, row.seconds / tries, row.matches / tries, row.combos / tries,
                      row.worst, row.stalled);
        out << line;
    }
}

int PrintLevelTable(const RunOptions& options) {
    const std::filesystem::path base = options.dataDir.empty()
                                           ? std::filesystem::temp_directory_path() / "clawline-level-table"
                                           : std::filesystem::path(options.dataDir);
    std::vector<LevelOutcome> all;
    for (int play = 0; play < options.levelTable; ++play) {
        RunOptions run = options;
        run.headless = true;
        run.autoplay = true;
        run.levels = LevelEndsPerPlay;
        run.until.clear();
        run.script.clear();
        run.stateOut.clear();
        run.seed = options.seed.value_or(1) + static_cast<std::uint64_t>(play);
        run.dataDir = (base / ("play-" + std::to_string(play + 1))).string();
        std::filesystem::remove_all(run.dataDir); // every play starts as a new player
        std::vector<LevelOutcome> outcomes;
        const int exitCode = RunGame(run, &outcomes);
        all.insert(all.end(), outcomes.begin(), outcomes.end());
        if (exitCode != 0) {
            std::cerr << "level table: play " << play + 1 << " ended with exit code " << exitCode << "\n";
            WriteLevelTable(all, std::cout);
            return exitCode;
        }
    }
    WriteLevelTable(all, std::cout);
    return 0;
}

} // namespace clawline::app
