/*
 * Turns the program's arguments into options to run with, or into an exit code when there is
 * nothing to run. CLI11 writes the values straight into the result, and the checks attached to
 * options refuse bad text first: each returns a message, and an empty message accepts the text.
 * The window size and the seed are taken as text and converted once the parse has succeeded. The
 * small parsers for sizes, numbers and stop events answer bad input with an empty optional.
 */
#include "app/CommandLine.hpp"

#include "app/AppInfo.hpp"
#include "engine/core/NumberText.hpp"
#include "engine/platform/DeviceLanguage.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace clawline::app {

// Each half must be a number to its last character: from_chars has to stop exactly at the cross
// and at the end. So "720x1280" gives 720 by 1280, while "720x", "720x1280px" and "1x2x3" are
// refused.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string::npos) {
        return std::nullopt;
    }
    glm::ivec2 size{0};
    const char* end = text.data() + text.size();
    const auto width = std::from_chars(text.data(), text.data() + cross, size.x);
    const auto height = std::from_chars(text.data() + cross + 1, end, size.y);
    // from_chars takes a minus sign for an int, so the lower bound is what refuses "-720x1280"; a
    // number too large for an int is caught by ec.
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
    // The split is at the first colon, so a name may hold more of them: "panel:a:b" waits for
    // "a:b". With nothing after the colon, as in "time:", there is no event.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    const std::string head = text.substr(0, colon);
    const std::string tail = text.substr(colon + 1);
    // Any name that is not empty will do, as nothing here looks up whether such a panel or scene
    // exists.
    if (head == "panel" || head == "scene") {
        return UntilEvent{head == "panel" ? UntilEvent::Kind::Panel : UntilEvent::Kind::Scene, tail, 0.0};
    }
    // The other kinds take a number of 0 or more. An unknown word with a good number, such as
    // "foo:3", passes this test and ends at the empty result below.
    const std::optional<double> number = ReadNumber(tail);
    if (!number || *number < 0.0) {
        return std::nullopt;
    }
    if (head == "frames") {
        // Frames are counted whole though the event stores a double: "frames:120" is kept as 120.0
        // and "frames:2.5" is refused.
        if (std::floor(*number) != *number) {
            return std::nullopt;
        }
        return UntilEvent{UntilEvent::Kind::Frames, {}, *number};
    }
    if (head == "time" || head == "realtime") {
        return UntilEvent{head == "time" ? UntilEvent::Kind::Time : UntilEvent::Kind::RealTime, {}, *number};
    }
    return std::nullopt;
}

std::optional<double> ReadNumber(const std::string& text) {
    return engine::ParseDecimal(text);
}

namespace {

// A number of seconds (or frames) above zero, or at least zero; never "nan" or "inf".
CLI::Validator Seconds(bool zeroAllowed) {
    // The lambda copies zeroAllowed because the option keeps the validator and runs it in
    // cli.parse, long after this call has returned.
    return CLI::Validator(
        [zeroAllowed](std::string& text) -> std::string {
            const std::optional<double> number = ReadNumber(text);
            if (!number || *number < 0.0 || (!zeroAllowed && *number == 0.0)) {
                return "expected a number " + std::string(zeroAllowed ? "of 0 or more" : "above 0") +
                       ", not \"" + text + "\"";
            }
            return {};
        },
        zeroAllowed ? "SECONDS>=0" : "SECONDS>0");
}

CLI::Validator WholeNumber(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            long long number = 0;
            // from_chars skips no spaces and takes no plus sign, so " 5", "+5" and "5.0" are
            // refused like a number out of range. Both bounds are themselves allowed.
            const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
            if (read.ec != std::errc{} || read.ptr != text.data() + text.size() || number < min ||
                number > max) {
                return "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                       ", not \"" + text + "\"";
            }
            return {};
        },
        "N");
}

// Stricter than the std::stoull that converts the seed later: that one would take "-1" and wrap it
// around to a huge number, while from_chars refuses a minus sign for an unsigned type. A text that
// passes here converts without throwing.
std::string CheckSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || read.ec != std::errc{} || read.ptr != text.data() + text.size()) {
        return "expected a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
    }
    return {};
}

std::string CheckLanguage(const std::string& text) {
    if (engine::LanguageOfLocale(text) == engine::SystemLanguage::Unknown) {
        return "expected a language code such as en, de or pt_BR, not \"" + text + "\"";
    }
    return {};
}

// An empty folder name would quietly fall back to the default assets.
std::string CheckAssetFolder(const std::string& text) {
    std::error_code error;
    // With an error_code, a path that cannot be examined counts as no directory instead of
    // throwing, and so ends in the same message.
    if (text.empty() || !std::filesystem::is_directory(text, error)) {
        return "expected an asset folder, not \"" + text + "\"";
    }
    return {};
}

// The state is written only at the end of the run, so a path it cannot take is refused before the run.
std::string CheckStateFile(const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path path(text);
    // A bare name such as "state.json" has no parent path and would be created in the working
    // directory, so that is the folder to test.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    // A new file needs a folder that exists and can be written to; an existing one must be a
    // regular file with write permission, so a directory or a device is refused. The test itself
    // creates and opens nothing.
    const bool fileTakesIt = !fs::exists(path, error)
                                 ? ::access(folder.c_str(), W_OK) == 0 && fs::is_directory(folder, error)
                                 : fs::is_regular_file(path, error) && ::access(path.c_str(), W_OK) == 0;
    // An empty path does not exist and gets "." as its folder, so it would pass the test above in
    // a writable working directory; it has to be refused by itself.
    if (text.empty() || !fileTakesIt) {
        return "expected a file that can be written, not \"" + text + "\"";
    }
    return {};
}

} // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed;
    // CLI11 keeps references to these fields and to the local strings below and writes to them
    // during cli.parse, so they must all live until then. A field whose option is not given keeps
    // its default.
    RunOptions& options = parsed.options;
    CLI::App cli{"Clawline: grab runs of toys off the conveyor before they reach the grinder."};
    cli.set_version_flag("--version", Version);
    cli.add_flag("--headless", options.headless, "run without a window at fixed frames of 1/fps s");
    cli.add_option("--fps", options.fps, "headless: frames per second of game time (default 60)")
        ->check(WholeNumber(1, 1000));
    cli.add_option("--data-dir", options.dataDir,
                   "where saved progress lives (default: the XDG data directory)");
    // Stays empty when the option is not given, which leaves options.seed unset so that the clock
    // chooses.
    std::string seed;
    cli.add_option("--seed", seed, "seed of the game's random generator (default: from the clock)")
        ->check(CheckSeed);
    cli.add_option(
           "--assets", options.assets,
           "the game's asset folder (default: $CLAWLINE_ASSETS, beside the program or its install prefix)")
        ->check(CheckAssetFolder);
    cli.add_option("--seconds", options.seconds,
                   "game time to run for (default: 3 s headless, until the window is closed otherwise)")
        ->check(Seconds(false));
    // The upper bound fits a long even where that has 32 bits, so the conversion after the check
    // cannot overflow.
    cli.add_option("--frames", options.frames, "headless: frames to run (instead of --seconds)")
        ->check(WholeNumber(1, 1'000'000'000));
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
    // The field is optional, so a delay of 0 differs from none given: it replaces the default
    // delay.
    cli.add_option(
           "--sdk-delay", options.sdkDelay,
           "seconds the analytics SDK takes to start, which the loading screen waits for (default 1.5)")
        ->check(Seconds(true));
    cli.add_option("--language", options.language,
                   "the device's language as a locale code (en, de, pt_BR), which the localization follows")
        ->check(CheckLanguage);
    cli.add_option("--script", options.script, "headless: a JSON array of steps to play");
    // The event is parsed here only to refuse a bad one before the run; options.until keeps the
    // text itself.
    cli.add_option("--until", options.until,
                   "headless: stop at level-end, panel:KEY, scene:NAME, frames:N, time:S (game time) or "
                   "realtime:S (unscaled time)")
        ->check([](const std::string& text) {
            return ParseUntil(text) ? std::string()
                                    : "expected level-end, panel:KEY, scene:NAME, frames:N, time:S or "
                                      "realtime:S, not \"" +
                                          text + "\"";
        });
    cli.add_option("--max-seconds", options.maxSeconds,
                   "headless: unscaled time a run may take before it fails with exit code 4 (default 900)")
        ->check(Seconds(false));
    cli.add_option("--state-out", options.stateOut,
                   "write the game's state as JSON at the end (of a headless run, or when the window closes)")
        ->check(CheckStateFile);
    cli.add_option("--record", options.record,
                   "write a replay of the game as it is played (seed, screen, saved data and every input)")
        ->check(CheckStateFile);
    // The path is not tested here: RunGame loads the replay, and a ReplayError from that is logged
    // and ends the run.
    cli.add_option("--replay", options.replay,
                   "play a replay headless to where it ended (or to --until); its own seed, screen and save");
    cli.add_flag(
        "--watch", options.watch,
        "with --replay: play it in a window at the pace it was played, to its end (the mouse is left out)");
    cli.add_flag("--autoplay", options.autoplay, "headless: a bot plays the level through taps");
    cli.add_option("--levels", options.levels, "with --autoplay: levels to play in a row (default 1)")
        ->check(WholeNumber(1, 100'000));
    cli.add_option(
           "--level-table", options.levelTable,
           "play the level catalogue this many times with the autoplayer and print a table of the results")
        ->check(WholeNumber(1, 100'000));
    cli.add_option("--jobs", options.jobs, "with --level-table: plays run at once, each in its own process")
        ->check(WholeNumber(1, 64));
    try {
        cli.parse(argc, argv);
        // Text that gets this far has passed the option's check, so the parse gives a value and
        // may be dereferenced.
        if (!windowed.empty()) {
            options.windowSize = *ParseWindowSize(windowed);
        }
        if (!seed.empty()) {
            options.seed = std::stoull(seed);
        }
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too, with exit code 0. For real errors its own
        // codes are replaced by the one usage code.
        if (error.get_exit_code() == 0) {
            parsed.exitCode = cli.exit(error); // --help or --version
        } else {
            std::fprintf(stderr, "clawline: %s (see --help)\n", error.what());
            parsed.exitCode = ExitUsage;
        }
    }
    // After an error the options may be only partly filled, so exitCode has to be looked at before
    // they are used.
    return parsed;
}

} // namespace clawline::app
