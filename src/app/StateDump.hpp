#pragma once
// The state of the running game as JSON, for a bug report, a replay check or a balance question: clock,
// scene, UI, level, chains, claw, money, saved data, analytics, and the recent sounds, pulses and log lines.
#include <nlohmann/json.hpp>

#include <string>

namespace clawline::engine {
class Engine;
}

namespace clawline::app {

class LevelWatch;

// Fields that depend on the wall clock, not on the seed and the input (a replay leaves them out).
inline constexpr const char* WallClockFields[] = {"realTime"};

// Everything the harness reports about the game at this frame.
nlohmann::ordered_json StateOf(engine::Engine& engine, const LevelWatch& watch);

// Writes the state to the file (creating its folder); false (logged) when it cannot be written.
bool WriteState(engine::Engine& engine, const LevelWatch& watch, const std::string& path);
// Every key of the preference store at `path` with its value, read without opening it for the game (empty
// when there is no store there).
nlohmann::ordered_json ReadPreferences(const std::string& path);

} // namespace clawline::app
