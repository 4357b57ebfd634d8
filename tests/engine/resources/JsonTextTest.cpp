/*
 * Checks that ParseJsonText accepts nesting up to MaxJsonDepth and answers deeper or broken text
 * with an empty result and an error message.
 */
#include "engine/resources/JsonText.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {

namespace {
// Nested(3) gives "[[[]]]", valid JSON of exactly that depth.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

TEST(JsonText, ReadsWhatAHandWritesAndRefusesBracketsNestedTooDeep) {
    std::string error;
    EXPECT_EQ(ParseJsonText(R"({"a": [1, {"b": null}]})", error)->at("a").size(), 2u);
    EXPECT_TRUE(ParseJsonText(Nested(MaxJsonDepth), error).has_value());

    // One level past the limit pins the boundary; the huge depth would strain a recursive parser's
    // stack.
    for (const int depth : {MaxJsonDepth + 1, 100'000}) {
        error.clear();
        EXPECT_FALSE(ParseJsonText(Nested(depth), error).has_value()) << depth;
        EXPECT_EQ(error, "nested deeper than 64 levels") << depth;
    }
    error.clear();
    EXPECT_FALSE(ParseJsonText(std::string(100'000, '{'), error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ParseJsonText("[1, 2", error).has_value());
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
}

} // namespace clawline::engine
