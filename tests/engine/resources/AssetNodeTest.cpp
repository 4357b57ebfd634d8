/*
 * Reads values out of parsed JSON through AssetNode and checks that every failure names the file,
 * the path to the field and the problem. The tests list failing reads as ErrorCase entries and
 * hand them to ExpectErrors, which runs each one and compares the whole message.
 */
#include "engine/resources/AssetNode.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace clawline::engine {
namespace {

// The read is kept as a function so that it throws inside ExpectErrors and not while the table is
// being built. The lambdas hold the root node by reference, so it must outlive the table.
struct ErrorCase {
    std::function<void()> read;
    const char* message;
};

// Each read must fail with exactly its message.
template <std::size_t N>
void ExpectErrors(const ErrorCase (&cases)[N]) {
    for (const ErrorCase& c : cases) {
        try {
            c.read();
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const AssetException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace

TEST(AssetNode, ErrorsNameTheFileTheFieldAndTheProblem) {
    const AssetNode root = AssetNode::FromJson(
        Json::parse(R"({"levels": [{"name": "Level000", "toys": [1, "two"]}], "speed": "fast"})"),
        "assets/levels.json");
    EXPECT_EQ(root["levels"][0]["name"].As<std::string>(), "Level000");
    // The fallback is for a missing field only; a field that is there with the wrong type still
    // throws, as the "speed" case below shows.
    EXPECT_EQ(root.Get("missing", 7), 7);
    const ErrorCase cases[] = {
        {[&] { root["levels"][0]["toys"][1].As<int>(); },
         "assets/levels.json: levels[0].toys[1]: expected a whole number, got \"two\""},
        {[&] { root["levels"][0]["kind"]; }, "assets/levels.json: levels[0].kind: missing field"},
        {[&] { root["levels"][3]; }, "assets/levels.json: levels[3]: missing element"},
        {[&] { root.Get("speed", 1.f); }, "assets/levels.json: speed: expected a number, got \"fast\""},
    };
    ExpectErrors(cases);
}

TEST(AssetNode, ANumberOutsideItsRangeIsNamedWithTheRange) {
    // The count is 2^64 - 1, the largest 64-bit unsigned number, and 1e308 fits a double but not a
    // float, so both must be checked before they are narrowed.
    const AssetNode root = AssetNode::FromJson(
        Json::parse(R"({"count": 18446744073709551615, "half": 2.5, "speed": 1e308, "fine": 7})"), "a.json");
    EXPECT_EQ(root["fine"].AsWithin(0, 10), 7);
    EXPECT_FLOAT_EQ(root["half"].AsWithin(0.f, 10.f), 2.5f);
    const ErrorCase cases[] = {
        // Read as signed, the largest unsigned number would wrap to -1 and pass.
        {[&] { root["count"].As<int>(); }, "a.json: count: number out of range: 18446744073709551615"},
        {[&] { root["count"].AsWithin(-5, 5); },
         "a.json: count: 18446744073709551615 is out of range; expected -5 to 5"},
        {[&] { root["half"].AsWithin(0, 10); }, "a.json: half: expected a whole number, got 2.5"},
        {[&] { root["speed"].AsWithin(0.f, 10.f); },
         "a.json: speed: 1e+308 is out of range; expected 0 to 10"},
        {[&] { root["fine"].AsWithin(8, 10); }, "a.json: fine: 7 is out of range; expected 8 to 10"},
    };
    ExpectErrors(cases);
}

TEST(AssetNode, AMissingOrBrokenFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                AssetNode::ReadFile("no-such-file.json");
            } catch (const AssetException& error) {
                EXPECT_NE(std::string(error.what()).find("assets/no-such-file.json"), std::string::npos);
                // EXPECT_THROW checks only the type, so the message is inspected here and the
                // exception thrown on for it to see.
                throw;
            }
        },
        AssetException);
}

} // namespace clawline::engine
