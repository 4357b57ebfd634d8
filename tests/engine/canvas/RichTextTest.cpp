/*
 * Checks how colour tags split a string into coloured runs, and how a label exposes those runs.
 * The parser and the colour names are tested as plain functions without an engine; the label test
 * needs the fixture because a Text lives on a game object. Text outside tags takes the base colour
 * passed in, or the label's own colour.
 */
#include "engine/canvas/RichText.hpp"
#include "engine/EngineFixture.hpp"
#include "engine/canvas/Text.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

const glm::vec4 Base{0.2f, 0.2f, 0.2f, 1.f};
const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 Blue{0, 0, 1, 1};

TEST(ColorTags, CutTextIntoRunsAndShowWhatTheyDoNotUnderstand) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag pairs with the nearest open one, and neighbouring runs of equal colour merge,
    // as in "ab". An opening tag with no partner stays as visible text in the surrounding colour:
    // with two opened and one closed, the inner blue works and the outer red tag is shown. Hex
    // colours take six or eight digits, the last two being alpha, so 80 gives 128 / 255.
    const Case cases[] = {
        {"plain", {{"plain", Base}}},
        {"", {}},
        {"<color=red>3</color> moves left", {{"3", Red}, {" moves left", Base}}},
        {"<color=#0000FF>blue</color>", {{"blue", Blue}}},
        {"<color=#ff000080>faint</color>", {{"faint", {1, 0, 0, 128.f / 255.f}}}},
        {"<COLOR=Red>a</Color>", {{"a", Red}}},
        {"<color=\"red\">a</color>", {{"a", Red}}},
        {"<color=red>a<color=blue>b</color>c</color>d", {{"a", Red}, {"b", Blue}, {"c", Red}, {"d", Base}}},
        {"<color=red>a</color><color=red>b</color>", {{"ab", Red}}},
        {"<color=red>never closed", {{"<color=red>never closed", Base}}},
        {"<color=red><color=blue>x</color>", {{"<color=red>", Base}, {"x", Blue}}},
        {"stray</color> end", {{"stray</color> end", Base}}},
        {"<b>bold</b>", {{"<b>bold</b>", Base}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", Base}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", Base}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", Base}}},
        {"<color=red", {{"<color=red", Base}}},
        {"1 < 2 <color=red>yes</color>", {{"1 < 2 ", Base}, {"yes", Red}}},
        {"<>", {{"<>", Base}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The comparison is exact, so expected channels are written as byte / 255 and not as
        // rounded decimals.
        EXPECT_EQ(ParseColorTags(c.text, Base), c.runs);
    }
}

TEST(ColorTags, NamedColoursAreTheWebOnes) {
    const std::pair<const char*, glm::vec4> cases[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 128.f / 255.f, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 165.f / 255.f, 0, 1}},
        {"purple", {128.f / 255.f, 0, 128.f / 255.f, 1}},
        {"cyan", {0, 1, 1, 1}},
    };
    for (const auto& [name, color] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseColor(name), color);
    }
}

using LabelText = EngineFixture;

TEST_F(LabelText, RunsFollowTheLabelsTextAndColour) {
    Text& label = GameObject::Create("label").AddComponent<Text>();
    label.SetText("Level <color=yellow>7</color>");
    label.SetColor(Base);
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"Level ", Base}, {"7", {1, 1, 0, 1}}}));
    // Recolouring the label changes its untagged run although the text was not set again.
    label.SetColor(Blue);
    EXPECT_EQ(label.Runs().front(), (TextRun{"Level ", Blue}));
    label.SetText("<color=red>Lost");
    EXPECT_EQ(label.DisplayedText(), "<color=red>Lost");
}

} // namespace
} // namespace clawline::engine
