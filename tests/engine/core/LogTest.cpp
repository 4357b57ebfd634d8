/*
 * Checks that the log's ring of recent lines drops the oldest first.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {

TEST(Log, RingKeepsTheMostRecentLinesInOrder) {
    Log::ClearRecent();
    for (std::size_t i = 0; i < Log::RingCapacity + 3; ++i) {
        Log::Info("line " + std::to_string(i));
    }
    const auto lines = Log::Recent();
    ASSERT_EQ(lines.size(), Log::RingCapacity);
    EXPECT_EQ(lines.front().text, "line 3");
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::RingCapacity + 2));
    EXPECT_TRUE(Log::RecentContains("line 7"));
    EXPECT_FALSE(Log::RecentContains("line 2\n"));
}

} // namespace clawline::engine
