#pragma once
#include "app/CommandLine.hpp"

namespace clawline::app {

// Boots the game in an engine and runs it as the options ask; returns the process exit code.
int RunGame(const RunOptions& options);

} // namespace clawline::app
