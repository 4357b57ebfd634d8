/*
 * Checks tables of integers against their shortened money text, their minutes and seconds, and
 * their clamped values.
 */
#include "game/utils/IntegerExtensions.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace clawline::game {

// The unit is chosen before rounding, so 999999 becomes 999.999 thousand and prints as 1000.00K,
// not 1.00M. INT_MIN is included because its positive counterpart does not fit in an int.
TEST(IntegerExtensions, AbbreviatesMoney) {
    const struct {
        int amount;
        const char* text;
    } cases[] = {
        {0, "0"},           {999, "999"},          {1000, "1.00K"},
        {1500, "1.50K"},    {999999, "1000.00K"},  {1000000, "1.00M"},
        {2345678, "2.35M"}, {1000000000, "1.00B"}, {-1500, "-1.50K"},
        {-999, "-999"},     {INT_MIN, "-2.15B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntegerExtensions::AsAbbreviated(c.amount), c.text) << c.amount;
    }
}

TEST(IntegerExtensions, FormatsMinutesAndSeconds) {
    const struct {
        int seconds;
        // Minutes do not roll over into hours, so 6000 seconds give 100 minutes and a third digit.
        const char* text;
    } cases[] = {{125, "02 : 05"}, {600, "10 : 00"}, {59, "00 : 59"}, {0, "00 : 00"}, {6000, "100 : 00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(IntegerExtensions::FormatToMmss(c.seconds), c.text) << c.seconds;
    }
}

TEST(IntegerExtensions, ClampsBetweenBounds) {
    const struct {
        int value, min, max, expected;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(IntegerExtensions::ClampBetween(c.value, c.min, c.max), c.expected) << c.value;
    }
}

} // namespace clawline::game
