#pragma once
#include "app/CommandLine.hpp"
#include "app/LevelWatch.hpp"

#include <vector>

namespace clawline::app {

// Boots the game in an engine and runs it as the options ask; returns the process exit code.
// A headless run fills `outcomes` (when given) with the levels it played.
int RunGame(const RunOptions& options, std::vector<LevelOutcome>* outcomes = nullptr);

} // namespace clawline::app
