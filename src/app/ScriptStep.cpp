/*
 * Turns one JSON value of a script into a checked ScriptStep, or throws a ScriptError that names
 * the step and the field. ReadScriptStep first checks the shape (an object, known fields, one
 * action), then reads the conditions, and leaves the action's own value to ReadAction. The small
 * readers check type and range before a number is narrowed, and report through Refuse. Brief
 * shortens the offending JSON so that messages and the log stay readable.
 */
#include "app/ScriptStep.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace clawline::app {
namespace {

using nlohmann::json;

// Counted in bytes, without the "..." that Brief adds after a cut.
constexpr std::size_t BriefLength = 100;
// The outermost value is depth 0, so [[[[1]]]] is written as [[[[...]]]].
constexpr int BriefDepth = 3;
// The messages for "afterFrames" and "at" spell out this limit and the next one, so they have to
// change together.
constexpr double MaxFrames = 1e9;
constexpr double MaxSeconds = 1e6;
// A double holds this value exactly, so a number that passes the check can be cast to int without
// overflow.
constexpr double MaxIndex = std::numeric_limits<int>::max();

// A field in neither list is refused. A new action needs its name in the second list and a branch
// in ReadAction, which has no final else and would otherwise leave the step's action at its
// default.
constexpr std::array<std::string_view, 4> Conditions{"at", "afterIdle", "afterFrames", "whenButton"};
constexpr std::array<std::string_view, 10> Actions{"tap",  "tapToy", "click", "debug", "dump",
                                                   "quit", "drag",   "pinch", "key",   "slider"};

// Stops adding once the text is over the limit, so a huge value costs little. A single long string
// can still overshoot, and Brief makes the final cut.
void Append(std::string& text, const json& value, int depth) {
    if (text.size() > BriefLength) {
        return;
    }
    if (!value.is_structured()) {
        text += value.dump();
        return;
    }
    const bool object = value.is_object();
    text += object ? '{' : '[';
    if (depth >= BriefDepth && !value.empty()) {
        text += "...";
    } else {
        bool first = true;
        for (auto item = value.begin(); item != value.end() && text.size() <= BriefLength; ++item) {
            text += first ? "" : ",";
            first = false;
            // An iterator's key() throws on an array, so it is asked for only on objects. Dumping
            // the key as JSON gives it quotes and escapes.
            if (object) {
                text += json(item.key()).dump() + ":";
            }
            Append(text, *item, depth + 1);
        }
    }
    text += object ? '}' : ']';
}

// Throws the reading error of a step's field.
[[noreturn]] void Refuse(std::size_t number, const std::string& field, const std::string& expected,
                         const json& value) {
    // For "at": -1 in the second step this reads: Script step 2: "at" must be seconds from 0 to
    // 1000000, not -1.
    throw ScriptError("Script step " + std::to_string(number) + ": \"" + field + "\" must be " + expected +
                      ", not " + Brief(value));
}

double Number(const json& value, std::size_t number, const std::string& field, double min, double max,
              const std::string& expected) {
    // The type is tested first because get<double> on a string would throw the JSON library's own
    // error instead of a ScriptError. Both bounds are allowed values.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
        value.get<double>() > max) {
        Refuse(number, field, expected, value);
    }
    return value.get<double>();
}

double WholeNumber(const json& value, std::size_t number, const std::string& field, double max,
                   const std::string& expected) {
    const double whole = Number(value, number, field, 0.0, max, expected);
    // Judged by value, not by spelling: 3.0 passes as 3, while 3.5 is refused.
    if (std::floor(whole) != whole) {
        Refuse(number, field, expected, value);
    }
    return whole;
}

std::string Text(const json& value, std::size_t number, const std::string& field) {
    // An empty text is refused like a wrong type, so a step never carries an empty name or path.
    if (!value.is_string() || value.get<std::string>().empty()) {
        Refuse(number, field, "a text", value);
    }
    return value.get<std::string>();
}

glm::vec2 Point(const json& value, std::size_t number, const std::string& field) {
    // A point off the screen would tap nothing the player could reach.
    const char* expected = "a viewport point [x, y] of two numbers from 0 to 1";
    if (!value.is_array() || value.size() != 2) {
        Refuse(number, field, expected, value);
    }
    return {static_cast<float>(Number(value[0], number, field, 0.0, 1.0, expected)),
            static_cast<float>(Number(value[1], number, field, 0.0, 1.0, expected))};
}

const json& Field(const json& object, std::size_t number, const std::string& parent, const char* field,
                  const std::string& expected) {
    // The check must come before the lookup, since operator[] on a const object requires the key
    // to exist. A missing field is reported under its parent with the whole expected shape.
    if (!object.is_object() || !object.contains(field)) {
        Refuse(number, parent, expected, object);
    }
    // This refers into the caller's JSON, which must outlive the result.
    return object[field];
}

float Duration(const json& object, std::size_t number, const std::string& parent) {
    // Half a second when left out. The conditional yields a new json value from either branch, and
    // binding it to a const reference keeps it alive until the function returns.
    const json& seconds = object.contains("seconds") ? object["seconds"] : json(0.5);
    return static_cast<float>(
        Number(seconds, number, parent + ".seconds", 0.0, 60.0, "seconds from 0 to 60"));
}

void ReadAction(ScriptStep& step, const std::string& action, const json& value) {
    const std::size_t n = step.number;
    if (action == "tap") {
        step.action = ScriptStep::Action::Tap;
        step.from = Point(value, n, action);
    } else if (action == "tapToy") {
        step.action = ScriptStep::Action::TapToy;
        const std::string expected = "{\"chain\": C, \"index\": I} of whole numbers from 0";
        // A missing "chain" is refused as "tapToy" and a bad one as "tapToy.chain", so the message
        // shows which of the two went wrong.
        step.chain = static_cast<int>(WholeNumber(Field(value, n, action, "chain", expected), n,
                                                  "tapToy.chain", MaxIndex, "a whole number from 0"));
        step.index = static_cast<int>(WholeNumber(Field(value, n, action, "index", expected), n,
                                                  "tapToy.index", MaxIndex, "a whole number from 0"));
    } else if (action == "click") {
        step.action = ScriptStep::Action::Click;
        // The JSON type decides: 12 means the route button of level 12, while "12" means a button
        // with that name or label.
        if (value.is_number()) {
            step.levelNumber = static_cast<int>(
                WholeNumber(value, n, action, MaxIndex, "a button's name or label, or a level's number"));
        } else {
            step.name = Text(value, n, action);
        }
    } else if (action == "debug" || action == "dump") {
        step.action = action == "debug" ? ScriptStep::Action::Debug : ScriptStep::Action::Dump;
        step.name = Text(value, n, action);
    } else if (action == "quit") {
        // Only the boolean passes: JSON 1 does not equal true.
        if (value != true) {
            Refuse(n, action, "true", value);
        }
        step.action = ScriptStep::Action::Quit;
    } else if (action == "drag") {
        step.action = ScriptStep::Action::Drag;
        const std::string expected = "{\"from\": [x, y], \"to\": [x, y], \"seconds\": S}";
        step.from = Point(Field(value, n, action, "from", expected), n, "drag.from");
        step.to = Point(Field(value, n, action, "to", expected), n, "drag.to");
        step.seconds = Duration(value, n, action);
    } else if (action == "pinch") {
        step.action = ScriptStep::Action::Pinch;
        const std::string expected = "{\"from\": D, \"to\": D, \"seconds\": S} (D in screen widths)";
        // Here step.from holds the centre of the pinch, the middle of the screen by default, while
        // the JSON's "from" is a distance and goes to fromDistance. A value that is no object gets
        // the default for now and is refused by the Field call below.
        step.from = value.is_object() && value.contains("centre") ? Point(value["centre"], n, "pinch.centre")
                                                                  : glm::vec2(0.5f);
        step.fromDistance = static_cast<float>(Number(Field(value, n, action, "from", expected), n,
                                                      "pinch.from", 0.0, 2.0, "a distance from 0 to 2"));
        step.toDistance = static_cast<float>(Number(Field(value, n, action, "to", expected), n, "pinch.to",
                                                    0.0, 2.0, "a distance from 0 to 2"));
        step.seconds = Duration(value, n, action);
    } else if (action == "slider") {
        step.action = ScriptStep::Action::Slider;
        const std::string expected = "{\"name\": LABEL, \"value\": V}";
        step.name = Text(Field(value, n, action, "name", expected), n, "slider.name");
        // Only the number's range is checked here; whether the panel has such a slider shows when
        // the step is played.
        step.value = static_cast<float>(
            Number(Field(value, n, action, "value", expected), n, "slider.value", -1e6, 1e6, "a number"));
    } else if (action == "key") {
        step.action = ScriptStep::Action::Key;
        step.name = Text(value, n, action);
        if (step.name != "F1" && step.name != "Backquote") {
            Refuse(n, action, "\"F1\" or \"Backquote\"", value);
        }
    }
}

} // namespace

std::string Brief(const json& value) {
    std::string text;
    Append(text, value, 0);
    // A text of exactly 100 bytes stays whole; one of 140 becomes its first 100 and "...", 103 in
    // all.
    if (text.size() > BriefLength) {
        text.resize(BriefLength);
        text += "...";
    }
    return text;
}

ScriptStep ReadScriptStep(const json& value, std::size_t number) {
    ScriptStep step;
    step.number = number;
    // Kept in the step because Script logs it after playing and quotes it when the step fails.
    step.text = Brief(value);
    const std::string where = "Script step " + std::to_string(number) + " (" + step.text + ")";
    if (!value.is_object()) {
        throw ScriptError(where + " is not a JSON object");
    }
    std::string action;
    for (const auto& [key, field] : value.items()) {
        const bool isAction = std::find(Actions.begin(), Actions.end(), key) != Actions.end();
        // Refusing unknown fields catches a misspelt condition such as "afterFrame", which would
        // otherwise be ignored and let the step play too early.
        if (!isAction && std::find(Conditions.begin(), Conditions.end(), key) == Conditions.end()) {
            throw ScriptError(where + " has an unknown field \"" + key + "\"");
        }
        // The JSON object iterates in key order, not file order, so a step with "tap" and then
        // "drag" is reported as having "drag" and "tap".
        if (isAction && !action.empty()) {
            throw ScriptError(where + " has two actions, \"" + action + "\" and \"" + key + "\"");
        }
        // A condition's key leaves the action found so far in place.
        action = isAction ? key : action;
    }
    if (action.empty()) {
        throw ScriptError(where + " has no action: give it one of tap, tapToy, click, drag, pinch, key, "
                                  "debug, slider, dump or quit");
    }
    // A condition that is left out stays unset in the step, and Ready then skips its test.
    if (value.contains("at")) {
        step.at = Number(value["at"], number, "at", 0.0, MaxSeconds, "seconds from 0 to 1000000");
    }
    if (value.contains("afterIdle")) {
        // "false" would wait for nothing, which the step without the field already says.
        if (value["afterIdle"] != true) {
            Refuse(number, "afterIdle", "true", value["afterIdle"]);
        }
        step.afterIdle = true;
    }
    if (value.contains("afterFrames")) {
        step.afterFrames =
            static_cast<std::uint64_t>(WholeNumber(value["afterFrames"], number, "afterFrames", MaxFrames,
                                                   "a whole number of frames from 0 to 1000000000"));
    }
    if (value.contains("whenButton")) {
        step.whenButton = Text(value["whenButton"], number, "whenButton");
    }
    // The lookup cannot miss, because the action's name was taken from this object's own keys.
    ReadAction(step, action, value[action]);
    return step;
}

} // namespace clawline::app
