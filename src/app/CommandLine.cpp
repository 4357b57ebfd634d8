#include "app/CommandLine.hpp"

#include "app/AppInfo.hpp"

#include <CLI/CLI.hpp>

namespace clawline::app {

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    RunOptions& options = parsed.options;
    CLI::App cli{"Clawline: grab runs of toys off the conveyor before they reach the grinder."};
    cli.set_version_flag("--version", Version);
    cli.add_flag("--headless", options.headless, "run without a window at a fixed 1/60 s per frame");
    cli.add_option("--data-dir", options.dataDir,
                   "where saved progress lives (default: the XDG data directory)");
    cli.add_option("--seed", options.seed, "seed of the game's random generator (default: from the clock)");
    cli.add_option("--seconds", options.seconds, "game time to run for")->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = cli.exit(error);
    }
    return parsed;
}

} // namespace clawline::app
