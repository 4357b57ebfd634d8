#pragma once
// The headless run of the QA harness: fixed frames (1/60 s, or 1/fps), a script or the autoplayer at the
// controls, a stop condition, a bound on unscaled time, a progress line and the state written at the end.
#include "app/CommandLine.hpp"
#include "app/LevelWatch.hpp"

#include <vector>

namespace clawline::engine {
class Engine;
}

namespace clawline::app {

struct Replay;

// Exit codes of a headless run.
inline constexpr int ExitNormal = 0;
inline constexpr int ExitScriptFailed = 3;
inline constexpr int ExitOutOfTime = 4;

// Plays the booted game headless as the options ask, filling `outcomes` (when given) with the levels played;
// with `replay`, its inputs go to the game step by step. Returns the exit code.
int RunHeadless(engine::Engine& engine, const RunOptions& options, std::vector<LevelOutcome>* outcomes,
                const Replay* replay = nullptr);

} // namespace clawline::app
