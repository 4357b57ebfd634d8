#pragma once
// What the player or a developer asks of one run of clawline.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace clawline::app {

struct RunOptions {
    bool headless = false;             // no window: fixed frames (1/fps s), drawn only for a screenshot
    int fps = 60;                      // headless: frames per second of game time (every frame 1/fps s)
    std::string dataDir;               // empty: the XDG data directory
    std::string assets;                // empty: found beside the program (see AssetLocation)
    std::optional<std::uint64_t> seed; // empty: seeded from the clock
    std::optional<double> seconds; // game time to run for (headless default 3 s; a window runs until closed)
    std::optional<long> frames;    // headless frames to run (instead of seconds)
    std::string screenshot;        // headless: the PNG written after the last frame
    glm::ivec2 windowSize{720, 1280}; // window points (portrait), also the screenshot's size
    bool fullscreen = false;
    // The first scene to load. MainMenu is the player's start: the loading screen, then the selected level.
    // Gameplay is the developer's shortcut: the selected level at once, no loading screen.
    std::string scene = "MainMenu";
    std::optional<float> sdkDelay; // real seconds the publisher SDK takes to start (default 1.5)
    std::string language;          // the device's language as a locale ("de", "pt_BR"); empty: the system's

    // The QA harness (headless runs only).
    std::string script;        // JSON steps to play, in order
    std::string until;         // level-end, panel:KEY, scene:NAME, frames:N, time:S or realtime:S
    double maxSeconds = 900.0; // unscaled time a headless run may take before it fails (exit 4)
    std::string stateOut;      // the state written at the end
    bool autoplay = false;     // the bot plays through taps
    int levels = 1;            // with autoplay: levels played in a row
    int levelTable = 0;        // plays the catalogue this many times with the bot and prints a table
    int jobs = 1;              // with levelTable: plays run at once, each in a process of its own

    // Replays.
    std::string record; // the replay written as the game is played
    std::string replay; // a replay to play back headless
    bool watch = false; // with replay: play it in a window to watch it
};

// The result of parsing: options to run with, or an exit code (help, version, bad arguments).
struct ParsedCommandLine {
    RunOptions options;
    std::optional<int> exitCode;
};

// When a headless run stops (--until).
struct UntilEvent {
    // Time counts game time (it stands still while a popup pauses the game); RealTime counts unscaled time.
    enum class Kind { LevelEnd, Panel, Scene, Frames, Time, RealTime };
    Kind kind = Kind::LevelEnd;
    std::string name;    // the panel's key or the scene's name
    double number = 0.0; // frames, or seconds
};

// The exit code of a command line that cannot be run (a bad option or value).
inline constexpr int ExitUsage = 2;

// Reads a whole text as a finite number ("nan", "inf" and trailing characters are refused).
std::optional<double> ReadNumber(const std::string& text);

// Reads an --until event; empty when the text names none.
std::optional<UntilEvent> ParseUntil(const std::string& text);

// Parses argv; prints help, the version or the error itself (one line naming the option; exit code 2).
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Reads "WxH" (for example "720x1280") as a size of at least one pixel each way.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

} // namespace clawline::app
