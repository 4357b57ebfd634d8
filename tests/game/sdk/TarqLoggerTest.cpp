#include "game/sdk/TarqLogger.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace clawline::game {

TEST(TarqLogger, SeveritiesAreColourTagsOnInformationLines) {
    using engine::Log;
    using engine::LogLevel;
    const struct {
        void (*write)(const std::string&);
        const char* expected;
    } cases[] = {
        {&TarqLogger::Log, "x"},
        {&TarqLogger::LogWarning, "<color=yellow>x</color>"},
        {&TarqLogger::LogError, "<color=red>x</color>"},
        {&TarqLogger::LogSuccess, "<color=green>x</color>"},
    };
    for (const auto& c : cases) {
        Log::ClearRecent();
        c.write("x");
        const auto lines = Log::Recent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.expected);
        EXPECT_EQ(lines[0].level, LogLevel::Info);
    }
}

} // namespace clawline::game
