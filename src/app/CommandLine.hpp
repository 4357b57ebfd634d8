#pragma once
// What the player or a developer asks of one run of clawline.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace clawline::app {

struct RunOptions {
    bool headless = false;             // no window: fixed 1/60 s frames, drawn only for a screenshot
    std::string dataDir;               // empty: the XDG data directory
    std::optional<std::uint64_t> seed; // empty: seeded from the clock
    std::optional<double> seconds; // game time to run for (headless default 3 s; a window runs until closed)
    std::optional<long> frames;    // headless frames to run (instead of seconds)
    std::string screenshot;        // headless: the PNG written after the last frame
    glm::ivec2 windowSize{720, 1280}; // window points (portrait), also the screenshot's size
    bool fullscreen = false;
    // The first scene to load. Gameplay plays the selected level at once, as start-up does once the SDK is
    // up.
    std::string scene = "Gameplay";
};

// The result of parsing: options to run with, or an exit code (help, version, bad arguments).
struct ParsedCommandLine {
    RunOptions options;
    std::optional<int> exitCode;
};

// Parses argv; prints help, the version or the error itself.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Reads "WxH" (for example "720x1280") as a size of at least one pixel each way.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text);

} // namespace clawline::app
