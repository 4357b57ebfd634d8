#pragma once
// A QA script: a JSON array of steps played in order. Each step waits for its conditions ("at" seconds of
// unscaled time, "afterIdle" a level runs with no action in place and the claw home, "afterFrames" frames
// since the previous step, "whenButton" a button of that name or label can be pressed) and then acts once
// ("tap", "tapToy", "click", "drag", "pinch", "key", "debug", "slider" (the debug panel's), "dump" or
// "quit").
#include "app/ScriptStep.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace clawline::engine {
class Button;
class Engine;
} // namespace clawline::engine

namespace clawline::app {

class Touches;

class Script {
public:
    // Reads the steps; throws ScriptError naming the step that is malformed.
    explicit Script(const nlohmann::json& steps);
    // Reads the steps from a file; throws ScriptError when it cannot be read or parsed.
    static Script FromFile(const std::string& path);

    // What the script needs of the run to act.
    struct Hooks {
        std::function<bool(const std::string&)> dump; // writes the state to the file; false when it cannot
        std::function<void()> quit;                   // ends the run normally
    };

    // Plays every step whose condition holds now; call once per frame before it is ticked. Throws
    // ScriptError when a step's target is missing.
    void Update(engine::Engine& engine, Touches& touches, const Hooks& hooks);
    bool Finished() const noexcept { return _next >= _steps.size(); }

    // The pressable button whose object name or label is `nameOrLabel`, or null.
    static engine::Button* PressableButton(engine::Engine& engine, const std::string& nameOrLabel);
    // True when a level runs (started, its line out of the opening rush, not completed, not paused), no
    // action is in place and the claw is home.
    static bool PlayIsIdle(engine::Engine& engine);

private:
    bool Ready(engine::Engine& engine, const ScriptStep& step) const;
    void Act(engine::Engine& engine, Touches& touches, const Hooks& hooks, const ScriptStep& step);

    std::vector<ScriptStep> _steps;
    std::size_t _next = 0;
    std::uint64_t _previousStepFrame = 0;
};

} // namespace clawline::app
