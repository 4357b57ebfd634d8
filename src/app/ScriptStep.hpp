#pragma once
// One step of a QA script, read and checked before the run starts: what it waits for and what it does.
// A malformed step (an unknown field, a value of the wrong type or out of range) is refused at reading with
// a message that names the step, the field and the value, so a script never fails half-way for its form.
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace clawline::app {

// A step that could not be played: its target does not exist, or it is not a step at all.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptStep {
    enum class Action { Tap, TapToy, Click, Debug, Dump, Quit, Drag, Pinch, Key, Slider };

    std::size_t number = 0; // 1 for the first step
    std::string text;       // the step as written, shortened for the log

    // Conditions, all of which must hold.
    std::optional<double> at;                 // seconds of unscaled time since the start
    bool afterIdle = false;                   // a level runs, no action is in place and the claw is home
    std::optional<std::uint64_t> afterFrames; // frames since the previous step acted
    std::optional<std::string> whenButton;    // a button of that name or label can be pressed

    Action action = Action::Quit;
    std::string name;  // click: a button's name or label; debug: the option; dump: the file; key; slider
    float value = 0.f; // slider: the value it is set to
    std::optional<int> levelNumber; // click: the route button of that level (1 is the first)
    glm::vec2 from{0.f};            // tap, drag: viewport point (0..1 each way); pinch: the centre
    glm::vec2 to{0.f};              // drag: viewport point
    float fromDistance = 0.f, toDistance = 0.f; // pinch: the fingers' distance, in screen widths
    float seconds = 0.f;                        // drag, pinch: duration
    int chain = 0, index = 0;                   // tapToy
};

// Reads step `number` (1-based); throws ScriptError naming it when it is malformed.
ScriptStep ReadScriptStep(const nlohmann::json& step, std::size_t number);

// A short, bounded text of any JSON value for messages (deep or long values are cut with "...").
std::string Brief(const nlohmann::json& value);

} // namespace clawline::app
