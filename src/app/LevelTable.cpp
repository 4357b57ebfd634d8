/*
 * Plays the game several times with the autoplayer and prints one row of averages per level. The
 * options of each play are derived from the caller's, with a seed and a data directory of its own.
 * With one job the plays run in turn in this process and hand their outcomes over in memory; with
 * more, each runs in a forked child and its outcomes come back through a text file in its data
 * directory. Both ways end in the same table writer and return the first non-zero exit code met.
 */
#include "app/LevelTable.hpp"

#include "app/GameRun.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace clawline::app {
namespace {

// Sums over the tries of one level. Stalled tries count in `tries`, `wins`, `worst` and `stalled`
// only, so the other sums must be divided by the tries that did not stall.
struct Row {
    int tries = 0;
    int wins = 0;
    double seconds = 0.0;
    int matches = 0;
    int combos = 0;
    double worst = 0.0;
    int stalled = 0;
    double lastQuarterToys = 0.0;
};

// One outcome a line, as a play's process hands them to the table.
void WriteOutcomes(const std::vector<LevelOutcome>& outcomes, const std::filesystem::path& path) {
    std::ofstream out(path);
    // Seventeen significant digits bring a double back unchanged, so a table built through files
    // matches one built in memory.
    out.precision(17);
    for (const LevelOutcome& o : outcomes) {
        out << o.id << ' ' << o.won << ' ' << o.seconds << ' ' << o.matches << ' ' << o.combos << ' '
            << o.worstFraction << ' ' << o.stalled << ' ' << o.lastQuarterToys << '\n';
    }
}

// Reads fields in the order WriteOutcomes puts them, so the two must change together. A missing
// file gives an empty list, and reading stops at the first incomplete record.
std::vector<LevelOutcome> ReadOutcomes(const std::filesystem::path& path) {
    std::vector<LevelOutcome> outcomes;
    std::ifstream in(path);
    LevelOutcome o;
    while (in >> o.id >> o.won >> o.seconds >> o.matches >> o.combos >> o.worstFraction >> o.stalled >>
           o.lastQuarterToys) {
        outcomes.push_back(o);
    }
    return outcomes;
}

} // namespace

RunOptions TablePlayOptions(const RunOptions& options, const std::filesystem::path& base, int play) {
    RunOptions run = options;
    // The caller's limit is meant per level end, and a play runs for LevelEndsPerPlay of them.
    run.maxSeconds = options.maxSeconds * LevelEndsPerPlay;
    run.headless = true;
    run.autoplay = true;
    run.levels = LevelEndsPerPlay;
    // StopFor looks at `until` before autoplay, so a value left here would replace the stop by
    // level ends.
    run.until.clear();
    run.script.clear();
    run.stateOut.clear();
    // The seed depends on the play's number alone, not on the job that runs it: with no seed
    // given, play 0 gets 1 and play 3 gets 4.
    run.seed = options.seed.value_or(1) + static_cast<std::uint64_t>(play);
    run.dataDir = (base / ("play-" + std::to_string(play + 1))).string();
    std::filesystem::remove_all(run.dataDir); // every play starts as a new player
    return run;
}

namespace {

// Plays `play` in a process of its own, which leaves its outcomes beside its data; returns the process.
pid_t StartPlay(const RunOptions& run) {
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<LevelOutcome> outcomes;
        const int exitCode = RunGame(run, &outcomes);
        WriteOutcomes(outcomes, std::filesystem::path(run.dataDir) / "outcomes.txt");
        // _exit skips the flushing of stdio buffers as well as the exit handlers inherited from
        // the parent, so the flush is done by hand.
        std::fflush(nullptr);
        _exit(exitCode);
    }
    return child;
}

} // namespace

void WriteLevelTable(const std::vector<LevelOutcome>& outcomes, std::ostream& out) {
    std::vector<std::string> order;
    std::map<std::string, Row> rows;
    for (const LevelOutcome& outcome : outcomes) {
        // The map sorts by id, so `order` keeps the levels as first met; the test must come before
        // rows[] inserts the id.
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
        row.lastQuarterToys += outcome.lastQuarterToys;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%-10s %6s %5s %10s %8s %7s %11s %8s %11s\n", "level", "tries", "wins",
                  "avg s", "matches", "combos", "worst front", "stalled", "toys last q");
    out << line;
    for (const std::string& id : order) {
        const Row& row = rows[id];
        // With 5 tries and 1 stalled the sums are divided by 4; when all stalled, the divisor 1
        // gives averages of 0 instead of a division by zero.
        const double tries = std::max(row.tries - row.stalled, 1);
        std::snprintf(line, sizeof line, "%-10s %6d %5d %10.1f %8.1f %7.1f %11.3f %8d %11.1f\n", id.c_str(),
                      row.tries, row.wins, row.seconds / tries, row.matches / tries, row.combos / tries,
                      row.worst, row.stalled, row.lastQuarterToys / tries);
        out << line;
    }
}

int PrintLevelTable(const RunOptions& options) {
    const std::filesystem::path base = options.dataDir.empty()
                                           ? std::filesystem::temp_directory_path() / "clawline-level-table"
                                           : std::filesystem::path(options.dataDir);
    std::vector<LevelOutcome> all;
    int failed = 0;
    const auto collect = [&](int play, int exitCode) {
        if (exitCode != 0) {
            std::cerr << "level table: play " << play + 1 << " ended with exit code " << exitCode << "\n";
            failed = failed ? failed : exitCode;
        }
    };
    if (options.jobs <= 1) {
        // A failed play ends the loop, but the outcomes it handed over still enter the table.
        for (int play = 0; play < options.levelTable && !failed; ++play) {
            std::vector<LevelOutcome> outcomes;
            collect(play, RunGame(TablePlayOptions(options, base, play), &outcomes));
            all.insert(all.end(), outcomes.begin(), outcomes.end());
        }
        WriteLevelTable(all, std::cout);
        return failed;
    }
    // The plays share nothing but the table: each runs in a process of its own, `jobs` at a time.
    std::map<pid_t, int> running;
    // Fills the free places first, then waits for a child to end: 3 plays with 2 jobs start two,
    // wait, start the third and wait twice more. A failure here does not hold back later plays.
    for (int next = 0; next < options.levelTable || !running.empty();) {
        if (next < options.levelTable && static_cast<int>(running.size()) < options.jobs) {
            running[StartPlay(TablePlayOptions(options, base, next))] = next;
            ++next;
            continue;
        }
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) {
            break;
        }
        // A child ended by a signal has no exit status and counts as 1.
        collect(running[done], WIFEXITED(status) ? WEXITSTATUS(status) : 1);
        running.erase(done);
    }
    // Read in play order, not in the order the children ended, so the rows do not depend on
    // timing.
    for (int play = 0; play < options.levelTable; ++play) {
        const std::vector<LevelOutcome> outcomes =
            ReadOutcomes(base / ("play-" + std::to_string(play + 1)) / "outcomes.txt");
        all.insert(all.end(), outcomes.begin(), outcomes.end());
    }
    WriteLevelTable(all, std::cout);
    return failed;
}

} // namespace clawline::app
