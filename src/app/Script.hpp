#pragma once
// A QA script: a JSON array of steps played in order. Each step waits for its condition ("at" seconds of
// unscaled time, "afterIdle" the claw can be sent and nothing plays out, "afterFrames" frames since the
// previous step, "whenButton" a button of that name can be pressed) and then acts once ("tap", "tapToy",
// "click", "debug", "dump" or "quit").
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace clawline::engine {
class Engine;
}

namespace clawline::app {

class Touches;

// A step that could not be played: its target does not exist, or it is not a step at all.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Script {
public:
    // Reads the steps; throws ScriptError naming the step that is malformed.
    explicit Script(nlohmann::json steps);
    // Reads the steps from a file; throws ScriptError when it cannot be read or parsed.
    static Script FromFile(const std::string& path);

    // What the script needs of the run to act.
    struct Hooks {
        std::function<void(const std::string&)> dump; // writes the state to the file
        std::function<void()> quit;                   // ends the run normally
    };

    // Plays every step whose condition holds now; call once per frame before it is ticked. Throws
    // ScriptError when a step's target is missing.
    void Update(engine::Engine& engine, Touches& touches, const Hooks& hooks);
    bool Finished() const noexcept { return _next >= _steps.size(); }

private:
    bool Ready(engine::Engine& engine, const nlohmann::json& step) const;
    void Act(engine::Engine& engine, Touches& touches, const Hooks& hooks, const nlohmann::json& step);
    std::string Describe(std::size_t index) const;

    std::vector<nlohmann::json> _steps;
    std::size_t _next = 0;
    std::uint64_t _previousStepFrame = 0;
};

} // namespace clawline::app
