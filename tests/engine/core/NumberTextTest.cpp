/*
 * Pins down the conversions between numbers and text with tables of exact expected results.
 */
#include "engine/core/NumberText.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace clawline::engine {

TEST(NumberText, ParseDecimalTakesWholeDecimalNumbersOnly) {
    const struct {
        const char* text;
        // Empty means the text must be refused as a whole: stray spaces, a leading plus, hex, a
        // trailing unit, or a value too large for a double.
        std::optional<double> value;
    } cases[] = {
        {"1.5", 1.5}, {"-2", -2.0}, {"3e2", 300.0}, {"0", 0.0},    {".5", 0.5},
        {"", {}},     {" 1", {}},   {"1 ", {}},     {"+1", {}},    {"0x10", {}},
        {"1.5s", {}}, {"inf", {}},  {"nan", {}},    {"1e999", {}}, {"e", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, ShortestTextReadsBackAsTheSameFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"}, {100.f, "100"}, {12.5f, "12.5"},  {33.333332f, "33.333332"},
        {-4.f, "-4"},  {0.f, "0"},     {1e-5f, "1e-05"}, {123456792.f, "123456792"},
    };
    for (const auto& c : cases) {
        const std::string text = ShortestText(c.value);
        EXPECT_EQ(text, c.text);
        // Parsed straight to float, so the comparison is exact.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    }
}

TEST(NumberText, FixedTextKeepsTheDecimalsAsked) {
    EXPECT_EQ(FixedText(2.0, 2), "2.00");
    // 0.125 lies nearer to 0.1 than to 0.2, and -3.456 below rounds to -3.46 where cutting off
    // would give -3.45.
    EXPECT_EQ(FixedText(0.125, 1), "0.1");
    EXPECT_EQ(FixedText(-3.456, 2), "-3.46");
}

} // namespace clawline::engine
