#include "engine/resources/AssetNode.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {

TEST(AssetNode, ErrorsNameTheFileTheFieldAndTheProblem) {
    const AssetNode root = AssetNode::FromJson(
        Json::parse(R"({"levels": [{"name": "Level000", "toys": [1, "two"]}], "speed": "fast"})"),
        "assets/levels.json");
    EXPECT_EQ(root["levels"][0]["name"].As<std::string>(), "Level000");
    EXPECT_EQ(root.Get("missing", 7), 7);
    const struct {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[&] { root["levels"][0]["toys"][1].As<int>(); },
         "assets/levels.json: levels[0].toys[1]: expected a whole number, got \"two\""},
        {[&] { root["levels"][0]["kind"]; }, "assets/levels.json: levels[0].kind: missing field"},
        {[&] { root["levels"][3]; }, "assets/levels.json: levels[3]: missing element"},
        {[&] { root.Get("speed", 1.f); }, "assets/levels.json: speed: expected a number, got \"fast\""},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const AssetException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(AssetNode, AMissingOrBrokenFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                AssetNode::ReadFile("no-such-file.json");
            } catch (const AssetException& error) {
                EXPECT_NE(std::string(error.what()).find("assets/no-such-file.json"), std::string::npos);
                throw;
            }
        },
        AssetException);
}

} // namespace clawline::engine
