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

std::optional<UntilEvent> ParseUntil(const std::string& text) {
    if (text == "level-end") {
        return UntilEvent{UntilEvent::Kind::LevelEnd, {}, 0.0};
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    const std::string head = text.substr(0, colon);
    const std::string tail = text.substr(colon + 1);
    if (head == "panel" || head == "scene") {
        return UntilEvent{head == "panel" ? UntilEvent::Kind::Panel : UntilEvent::Kind::Scene, tail, 0.0};
    }
    double number = 0.0;
    const auto read = std::from_chars(tail.data(), tail.data() + tail.size(), number);
    if (read.ec != std::errc{} || read.ptr != tail.data() + tail.size() || number < 0.0) {
        return std::nullopt;
    }
    if (head == "frames" || head == "time") {
        return UntilEvent{head == "frames" ? UntilEvent::Kind::Frames : UntilEvent::Kind::Time, {}, number};
    }
    return std::nullopt;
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
                   "the first scene: MainMenu (default: the loading screen, then the selected level) or "
                   "Gameplay (the selected level at once)")
        ->check(CLI::IsMember({"MainMenu", "Gameplay"}));
    cli.add_option(
           "--sdk-delay", options.sdkDelay,
           "seconds the analytics SDK takes to start, which the loading screen waits for (default 1.5)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", options.script, "headless: a JSON array of steps to play");
    cli.add_option("--until", options.until,
                   "headless: stop at level-end, panel:KEY, scene:NAME, frames:N or time:S")
        ->check([](const std::string& text) {
            return ParseUntil(text) ? std::string()
                                    : "expected level-end, panel:KEY, scene:NAME, frames:N "
                                      "or time:S";
        });
    cli.add_option("--max-seconds", options.maxSeconds,
                   "headless: game time a run may take before it fails with exit code 4 (default 900)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--state-out", options.stateOut, "headless: write the game's state as JSON at the end");
    cli.add_flag("--autoplay", options.autoplay, "headless: a bot plays the level through taps");
    cli.add_option("--levels", options.levels, "with --autoplay: levels to play in a row (default 1)")
        ->check(CLI::PositiveNumber);
    cli.add_option(
           "--level-table", options.levelTable,
           "play the level catalogue this many times with the autoplayer and print a table of the results")
        ->check(CLI::PositiveNumber);
    cli.add_option("--jobs", options.jobs, "with --level-table: plays run at once, each in its own process")
        ->check(CLI::Range(1, 64));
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
