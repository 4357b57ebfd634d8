/*
 * Checks that words come back with an upper-case first letter and the rest in lower case, while
 * leading, doubled and trailing blanks and empty text survive.
 */
#include "game/utils/StringExtensions.hpp"

#include <gtest/gtest.h>

namespace clawline::game {

TEST(StringExtensions, CapitalisesEveryWordAndKeepsTheBlanks) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"hello  wORLD", "Hello  World"}, {"", ""}, {" a ", " A "}, {"TEDDY bear", "Teddy Bear"}, {"x", "X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::ToFirstLettersUpper(c.text), c.expected) << c.text;
    }
}

} // namespace clawline::game
