/*
 * Checks how JSON steps are read into script steps and how malformed ones are refused, without
 * running the game. Whole scripts go through the `Script` constructor, single steps through
 * `ReadScriptStep`, whose fields are then compared, and files through `Script::FromFile`. A
 * refusal arrives as a `ScriptError`, and the tests look for fragments of its text, so the wording
 * around those fragments may change freely. Only the test of files touches the disk, in a
 * temporary folder of its own.
 */
#include "app/Script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace clawline::app {
namespace {

using nlohmann::json;

// The script is constructed and dropped, never played, so an error caught here comes from reading
// alone. Only `ScriptError` is caught: another kind of exception leaves the helper and fails the
// calling test.
std::string ErrorOf(const json& steps) {
    try {
        Script script(steps);
    } catch (const ScriptError& error) {
        return error.what();
    }
    return "";
}

TEST(ScriptSteps, MalformedStepsAreRefusedAtReadingNamingTheStepAndField) {
    // A valid step goes first in each script, so the faulty one must be reported as step 2: the
    // count starts at 1 and the good step is not blamed.
    const json good = {{"afterFrames", 1}, {"quit", true}};
    // In these braces a list of pairs that each begin with a text becomes a JSON object, while
    // {0.5, 0.5} becomes an array. The two toy indices guard against silent conversion: 4294967296
    // is 2^32 and would be 0 if cut to 32 bits, and 2.7 would be 2 if truncated, so either could
    // tap a real toy.
    const struct {
        const char* name;
        json step;
        std::string says;
    } cases[] = {
        {"a time as text", {{"at", "soon"}, {"quit", true}}, "\"at\" must be seconds"},
        {"frames as text", {{"afterFrames", "x"}, {"quit", true}}, "\"afterFrames\" must be a whole number"},
        {"negative frames", {{"afterFrames", -5}, {"quit", true}}, "\"afterFrames\""},
        {"endless frames", {{"afterFrames", 1e300}, {"quit", true}}, "\"afterFrames\""},
        {"a button as a number", {{"whenButton", 5}, {"quit", true}}, "\"whenButton\" must be a text"},
        {"a toy beyond any index", {{"tapToy", {{"chain", 0}, {"index", 4294967296.0}}}}, "tapToy.index"},
        {"a toy between two", {{"tapToy", {{"chain", 0}, {"index", 2.7}}}}, "tapToy.index"},
        {"a toy without its chain", {{"tapToy", {{"index", 1}}}}, "\"tapToy\""},
        {"a quit that does not quit", {{"quit", false}}, "\"quit\" must be true"},
        {"a tap with one number", {{"tap", {0.5}}}, "\"tap\" must be a viewport point"},
        {"a tap right of the screen", {{"tap", {1.5, 0.5}}}, "\"tap\" must be a viewport point"},
        {"a tap below the screen", {{"tap", {0.5, -0.25}}}, "\"tap\""},
        {"a drag from above the screen", {{"drag", {{"from", {0.5, 2}}, {"to", {0.5, 0.5}}}}}, "drag.from"},
        {"a pinch about a point off the screen",
         {{"pinch", {{"from", 0.2}, {"to", 0.4}, {"centre", {-1, 0.5}}}}},
         "pinch.centre"},
        {"an idle wait that waits for nothing",
         {{"afterIdle", false}, {"quit", true}},
         "\"afterIdle\" must be true"},
        {"a dump without a file", {{"dump", ""}}, "\"dump\" must be a text"},
        {"a key nobody has", {{"key", "F13"}}, "\"key\" must be \"F1\" or \"Backquote\""},
        {"a drag without an end", {{"drag", {{"from", {0.5, 0.5}}}}}, "\"drag\""},
        {"a drag of an hour",
         {{"drag", {{"from", {0, 0}}, {"to", {1, 1}}, {"seconds", 3600}}}},
         "drag.seconds"},
        {"a pinch wider than the screen", {{"pinch", {{"from", 0.2}, {"to", 5}}}}, "pinch.to"},
        {"a misspelt condition", {{"afterFrame", 3}, {"quit", true}}, "unknown field \"afterFrame\""},
        {"two actions", {{"tap", {0.5, 0.5}}, {"quit", true}}, "two actions"},
        {"no action", {{"afterFrames", 5}}, "no action"},
        {"not an object", json::array({1, 2}), "is not a JSON object"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after one fails, and the case's name
    // in the message tells which it was.
    for (const auto& bad : cases) {
        const std::string error = ErrorOf(json::array({good, bad.step}));
        EXPECT_NE(error.find("Script step 2"), std::string::npos) << bad.name << ": " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << bad.name << ": one line";
    }
}

TEST(ScriptSteps, WellFormedStepsReadAsWritten) {
    const ScriptStep click = ReadScriptStep({{"whenButton", "PLAY"}, {"click", 12}}, 1);
    EXPECT_EQ(click.action, ScriptStep::Action::Click);
    // "click" takes a button's name or a number; a number is read as a level's, so 12 lands in
    // `levelNumber`.
    EXPECT_EQ(click.levelNumber, 12);
    EXPECT_EQ(click.whenButton, "PLAY");
    const ScriptStep drag = ReadScriptStep({{"drag", {{"from", {0.5, 0.2}}, {"to", {0.5, 0.8}}}}}, 2);
    EXPECT_EQ(drag.action, ScriptStep::Action::Drag);
    EXPECT_EQ(drag.to, glm::vec2(0.5f, 0.8f));
    EXPECT_FLOAT_EQ(drag.seconds, 0.5f) << "half a second unless told";
    const ScriptStep pinch =
        ReadScriptStep({{"afterIdle", true}, {"pinch", {{"from", 0.4}, {"to", 0.1}}}}, 3);
    // For a pinch `from` holds the centre, not the JSON field of that name: the 0.4 written there
    // is a width.
    EXPECT_EQ(pinch.from, glm::vec2(0.5f)) << "about the screen's centre unless told";
    EXPECT_TRUE(pinch.afterIdle);
    const ScriptStep frames =
        ReadScriptStep({{"afterFrames", 3.0}, {"tapToy", {{"chain", 1}, {"index", 7}}}}, 4);
    // A whole number is judged by its value, not by how it is written: 3.0 is taken as 3.
    EXPECT_EQ(frames.afterFrames, 3u);
    EXPECT_EQ(frames.chain, 1);
    EXPECT_EQ(frames.index, 7);
}

// Messages stay short and never walk a value deeper than a few levels, however it was built.
TEST(ScriptSteps, AStepNestedDeepIsRefusedWithAShortMessage) {
    json deep = 1;
    // Each pass moves the value built so far into a new one-element array, so a pass costs the
    // same at any depth.
    for (int i = 0; i < 100000; ++i) {
        json outer = json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    json steps = json::array();
    steps.push_back(json::object());
    steps[0]["tap"] = std::move(deep); // moved, never copied: a copy would walk it
    const std::string error = ErrorOf(steps);
    EXPECT_NE(error.find("Script step 1"), std::string::npos) << error;
    // Written out, the value would take 200000 brackets, so a message under 400 characters cannot
    // be quoting it whole.
    EXPECT_LT(error.size(), 400u);
}

TEST(ScriptSteps, FilesThatAreNotScriptsSayWhy) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("clawline-script-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path nested = folder / "nested.json";
    // The brackets balance, so it is the depth of 100000 that has the file refused, under the same
    // words as text that does not parse.
    std::ofstream(nested) << std::string(100000, '[') << std::string(100000, ']');
    // The first case is the folder itself: a path that exists but is no file gets the same message
    // as one that is missing.
    const struct {
        std::filesystem::path path;
        std::string says;
    } cases[] = {
        {folder, "is not a file that can be read"},
        {folder / "missing.json", "is not a file that can be read"},
        {nested, "is not JSON"},
    };
    for (const auto& file : cases) {
        try {
            Script::FromFile(file.path.string());
            // Reached only when `FromFile` returns without throwing. It records the failure and
            // goes on, so the other files are still tried and the folder is still removed.
            ADD_FAILURE() << file.path << " was read as a script";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(file.says), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace clawline::app
