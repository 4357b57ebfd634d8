#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace clawline::app {
namespace {

ParsedCommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "clawline");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, WindowSizesReadAsWidthByHeight) {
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
    EXPECT_FALSE(parsed.options.seconds);
    EXPECT_EQ(parsed.options.scene, "Gameplay");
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

TEST(CommandLineTest, BadValuesEndTheRunWithAnError) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (const std::vector<const char*>& arguments : {std::vector<const char*>{"--windowed", "big"},
                                                      {"--frames", "0"},
                                                      {"--scene", "Nowhere"},
                                                      {"--seconds", "-1"}}) {
        const ParsedCommandLine parsed = Parse(arguments);
        ASSERT_TRUE(parsed.exitCode) << arguments[0];
        EXPECT_NE(*parsed.exitCode, 0) << arguments[0];
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

} // namespace
} // namespace clawline::app
