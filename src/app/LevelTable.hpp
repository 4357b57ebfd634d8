#pragma once
// The balance table: the autoplayer plays the whole level catalogue a number of times, each time from a
// fresh player with its own seed, and the results are printed per level.
#include "app/CommandLine.hpp"
#include "app/LevelWatch.hpp"

#include <ostream>
#include <vector>

namespace clawline::app {

// Prints one row per level: tries, wins, average duration, matches and combos per try that ended by itself,
// the worst front-toy fraction any try saw, and the tries given up as stalled.
void WriteLevelTable(const std::vector<LevelOutcome>& outcomes, std::ostream& out);

// Plays the catalogue options.levelTable times (seeds from options.seed, or 1, upward) and prints the table
// on stdout; returns 0, or the exit code of a run that failed.
int PrintLevelTable(const RunOptions& options);

} // namespace clawline::app
