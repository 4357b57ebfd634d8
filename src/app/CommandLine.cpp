#include "app/CommandLine.hpp"

#include "app/AppInfo.hpp"

#include <CLI/CLI.hpp>

#include <charconv>

namespace clawline::app {

std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    glm::ivec2 size{0};
    const char* end = text.data() + text.size();
    const auto width = std::from_chars(text.data(), text.data() + cross, size.x);
    const auto height = std::from_chars(text.data() + cross + 1, end, size.y);
    if (width.ec != std::errc{} || width.ptr != text.data() + cross || height.ec != std::errc{} ||
        height.ptr != end || size.x < 1 || size.y < 1 || size.x > 16384 || size.y > 16384) {
        return std::nullopt;
    }
    return size;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    RunOptions& options = parsed.options;
    CLI::App cli{"Clawline: grab runs of toys off the conveyor before they reach the grinder."};
    cli.set_version_flag("--version", Version);
    cli.add_flag("--headless", options.headless, "run without a window at a fixed 1/60 s per frame");
    cli.add_option("--data-dir", options.dataDir,
                   "where saved progress lives (default: the XDG data directory)");
    cli.add_option("--seed", options.seed, "seed of the game's random generator (default: from the clock)");
    cli.add_option("--seconds", options.seconds,
                   "game time to run for (default: 3 s headless, until the window is closed otherwise)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--frames", options.frames, "headless: frames of 1/60 s to run (instead of --seconds)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshot,
                   "headless: draw offscreen and write the last frame to this PNG file");
    std::string windowed;
    cli.add_option("--windowed", windowed, "window size in points, WxH (default 720x1280)")
        ->check([](const std::string& text) {
            return ParseWindowSize(text) ? std::string() : "expected WxH, for example 720x1280";
        });
    cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    cli.add_option("--scene", options.scene,
                   "the first scene to load: Gameplay (default: plays the selected level) or MainMenu")
        ->check(CLI::IsMember({"MainMenu", "Gameplay"}));
    try {
        cli.parse(argc, argv);
        if (!windowed.empty()) {
            options.windowSize = *ParseWindowSize(windowed);
        }
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = cli.exit(error);
    }
    return parsed;
}

} // namespace clawline::app
