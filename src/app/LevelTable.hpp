#pragma once
// The balance table: the autoplayer plays the whole level catalogue a number of times, each time from a
// fresh player with its own seed, and the results are printed per level.
#include "app/CommandLine.hpp"
#include "app/LevelWatch.hpp"

#include <filesystem>
#include <ostream>
#include <vector>

namespace clawline::app {

// Enough level ends for every level of the catalogue and a few losses on the way.
inline constexpr int LevelEndsPerPlay = 200;

// The run of one play of the table: the bot from a new player in `base`/play-N. A play runs through the
// whole campaign, so --max-seconds bounds each of its level ends: the play may take that for every one.
RunOptions TablePlayOptions(const RunOptions& options, const std::filesystem::path& base, int play);

// Prints one row per level: tries, wins, average duration, matches and combos per try that ended by itself,
// the worst front-toy fraction any try saw, and the tries given up as stalled.
void WriteLevelTable(const std::vector<LevelOutcome>& outcomes, std::ostream& out);

// Plays the catalogue options.levelTable times (seeds from options.seed, or 1, upward) and prints the table
// on stdout; returns 0, or the exit code of a run that failed.
int PrintLevelTable(const RunOptions& options);

} // namespace clawline::app
