#pragma once
// What the player or a developer asks of one run of clawline.
#include <cstdint>
#include <optional>
#include <string>

namespace clawline::app {

struct RunOptions {
    bool headless = true;
    std::string dataDir;               // empty: the XDG data directory
    std::optional<std::uint64_t> seed; // empty: seeded from the clock
    double seconds = 3.0;              // game time to run for
};

// The result of parsing: options to run with, or an exit code (help, version, bad arguments).
struct ParsedCommandLine {
    RunOptions options;
    std::optional<int> exitCode;
};

// Parses argv; prints help, the version or the error itself.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

} // namespace clawline::app
