/*
 * Checks how command line text becomes run options, from single values up to whole argument lists.
 * Tables of cases drive ParseWindowSize and ParseUntil directly, while the other tests go through
 * ParseCommandLine and look at the options it fills. An empty exitCode means the run may go ahead,
 * so tests of good input assert that before they read any option. Refused input must set exitCode,
 * and the table of bad values also pins down what is printed to stderr.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace clawline::app {
namespace {

// Takes the list by value so that the program name can go in front, where argv[0] belongs;
// Parse({}) therefore passes a count of 1. No null pointer follows the last argument, so the
// parser has to stop at the count.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "clawline");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, WindowSizesReadAsWidthByHeight) {
    // Either case of the x separates the two numbers, and both must be whole and above zero.
    // "0x100" counts as width 0 and height 100, not as a hexadecimal number.
    const struct {
        const char* text;
        std::optional<glm::ivec2> size;
    } cases[] = {
        {"720x1280", glm::ivec2(720, 1280)},
        {"1X2", glm::ivec2(1, 2)},
        {"720", std::nullopt},
        {"x1280", std::nullopt},
        {"720x", std::nullopt},
        {"0x100", std::nullopt},
        {"-5x100", std::nullopt},
        {"7a0x10", std::nullopt},
        {"720x1280x3", std::nullopt},
    };
    for (const auto& option : cases) {
        EXPECT_EQ(ParseWindowSize(option.text), option.size) << option.text;
    }
}

TEST(CommandLineTest, APlainRunOpensAPortraitWindowUntilClosed) {
    const ParsedCommandLine parsed = Parse({});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.windowSize, glm::ivec2(720, 1280));
    // An empty optional, not zero, stands for a run without a time limit.
    EXPECT_FALSE(parsed.options.seconds);
    EXPECT_EQ(parsed.options.scene, "MainMenu");
}

TEST(CommandLineTest, HeadlessScreenshotsTakeTheirFramesSizeAndFile) {
    const ParsedCommandLine parsed = Parse({"--headless", "--screenshot", "out/shot.png", "--frames", "90",
                                            "--windowed", "360x640", "--scene", "Gameplay"});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.screenshot, "out/shot.png");
    EXPECT_EQ(parsed.options.frames, 90);
    EXPECT_EQ(parsed.options.windowSize, glm::ivec2(360, 640));
    EXPECT_EQ(parsed.options.scene, "Gameplay");
}

TEST(CommandLineTest, BadValuesEndTheRunWithTheUsageCodeAndOneLineNamingTheOption) {
    // Each row starts with the option at fault, because the checks below look for arguments[0] in
    // the message. The seed 18446744073709551616 is 2^64, one more than 64 bits hold. "inf" and
    // "nan" are texts that standard float conversions accept, so they need a refusal of their own.
    // /proc/version is a file on Linux, so nothing can be created beneath it.
    const std::vector<std::vector<const char*>> bad = {
        {"--windowed", "big"},
        {"--frames", "0"},
        {"--frames", "2.5"},
        {"--scene", "Nowhere"},
        {"--seconds", "-1"},
        {"--seconds", "inf"},
        {"--max-seconds", "nan"},
        {"--max-seconds", "0"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "4x"},
        {"--levels", "1.5"},
        {"--level-table", "0"},
        {"--fps", "0"},
        {"--fps", "sixty"},
        {"--sdk-delay", "nan"},
        {"--language", "klingon"},
        {"--until", "time:nan"},
        {"--until", "frames:1.5"},
        {"--assets", ""},
        {"--assets", "/no/such/folder"},
        {"--state-out", "/no/such/folder/state.json"},
        {"--state-out", "/proc/version/state.json"},
        {"--state-out", "/"},
        {"--no-such-option"},
    };
    for (const std::vector<const char*>& arguments : bad) {
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const ParsedCommandLine parsed = Parse(arguments);
        // Both captures end before the first ASSERT, which would leave the test with a stream
        // still redirected. The stdout text is dropped unchecked.
        testing::internal::GetCapturedStdout();
        const std::string error = testing::internal::GetCapturedStderr();
        // Must stop the test on failure, since the next line dereferences exitCode.
        ASSERT_TRUE(parsed.exitCode) << arguments[0];
        EXPECT_EQ(*parsed.exitCode, ExitUsage) << arguments[0];
        EXPECT_NE(error.find(arguments[0]), std::string::npos) << error;
        // One newline in total: the message is a single finished line, with no usage text after
        // it.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST(CommandLineTest, TheFullRangeOfSeedsFrameRatesAndLanguagesIsTaken) {
    const ParsedCommandLine parsed =
        Parse({"--headless", "--seed", "18446744073709551615", "--fps", "144", "--language", "pt_BR"});
    ASSERT_FALSE(parsed.exitCode);
    // 2^64 - 1, the largest seed; a detour through double would round it to 2^64.
    EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
    EXPECT_EQ(parsed.options.fps, 144);
    EXPECT_EQ(parsed.options.language, "pt_BR");
    EXPECT_EQ(Parse({}).options.fps, 60);
}

} // namespace
} // namespace clawline::app

namespace clawline::app {
namespace {

TEST(CommandLineTest, StopEventsReadAsTheirKindAndValue) {
    using Kind = UntilEvent::Kind;
    // Times may have a fraction but frame counts may not: "time:2.5" is read, "frames:1.5"
    // refused. In rows without a kind, name and number are not compared.
    const struct {
        const char* text;
        std::optional<Kind> kind;
        std::string name;
        double number;
    } cases[] = {
        {"level-end", Kind::LevelEnd, "", 0.0},
        {"panel:VictoryPanel", Kind::Panel, "VictoryPanel", 0.0},
        {"scene:MainMenu", Kind::Scene, "MainMenu", 0.0},
        {"frames:120", Kind::Frames, "", 120.0},
        {"time:2.5", Kind::Time, "", 2.5},
        {"realtime:4", Kind::RealTime, "", 4.0},
        {"time:inf", std::nullopt, "", 0.0},
        {"time:", std::nullopt, "", 0.0},
        {"frames:-3", std::nullopt, "", 0.0},
        {"frames:1.5", std::nullopt, "", 0.0},
        {"frames:ten", std::nullopt, "", 0.0},
        {"level", std::nullopt, "", 0.0},
        {"colour:red", std::nullopt, "", 0.0},
    };
    for (const auto& option : cases) {
        const auto until = ParseUntil(option.text);
        // Once both sides agree on having a value, option.kind can be dereferenced whenever until
        // is set.
        ASSERT_EQ(until.has_value(), option.kind.has_value()) << option.text;
        if (until) {
            EXPECT_EQ(until->kind, *option.kind) << option.text;
            EXPECT_EQ(until->name, option.name) << option.text;
            EXPECT_DOUBLE_EQ(until->number, option.number) << option.text;
        }
    }
}

TEST(CommandLineTest, TheHarnessTakesItsScriptStopBoundAndBot) {
    const char* arguments[] = {"clawline",   "--headless",    "--script", "s.json",      "--until",
                               "frames:60",  "--max-seconds", "30",       "--state-out", "o.json",
                               "--autoplay", "--levels",      "3"};
    // The count is written by hand and must match the 13 entries above. --autoplay takes no value,
    // so the --levels after it is still read as an option.
    const ParsedCommandLine parsed = ParseCommandLine(13, arguments);
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_EQ(parsed.options.script, "s.json");
    // The stop event stays as text in the options, though an unknown one is already refused during
    // parsing, as the last check shows.
    EXPECT_EQ(parsed.options.until, "frames:60");
    EXPECT_DOUBLE_EQ(parsed.options.maxSeconds, 30.0);
    EXPECT_EQ(parsed.options.stateOut, "o.json");
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.levels, 3);
    const char* bad[] = {"clawline", "--headless", "--until", "soon"};
    EXPECT_TRUE(ParseCommandLine(4, bad).exitCode) << "an unknown stop event is refused";
}

} // namespace
} // namespace clawline::app
