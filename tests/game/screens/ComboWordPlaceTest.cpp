// Where combo words start, and the HUD's margins on tall phones.
#include "game/screens/ComboWordPlace.hpp"
#include "game/screens/SafeAreaInset.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace clawline::game {
namespace {

constexpr glm::vec2 Word{300.f, 60.f};
// How far a word climbs after it is placed, so the space above it must be free too.
constexpr float Rise = 100.f;

ComboWordSpace Screen(const std::vector<glm::vec2>& toys) {
    // A screen from (0, 0) to (720, 1280), with 20 to be kept clear around each toy.
    return {glm::vec2(0.f), glm::vec2(720.f, 1280.f), toys, 20.f};
}

bool Inside(glm::vec2 centre) {
    // y grows upward, and Rise is added at the top edge. For this word the centre may lie from 150
    // to 570 across and from 30 to 1150 up.
    return centre.x - Word.x * 0.5f >= 0.f && centre.x + Word.x * 0.5f <= 720.f &&
           centre.y - Word.y * 0.5f >= 0.f && centre.y + Word.y * 0.5f + Rise <= 1280.f;
}

TEST(ComboWordPlace, AWordStaysOnTheScreenAtEveryEdgeAndCorner) {
    const std::vector<glm::vec2> none;
    for (const glm::vec2 match : {glm::vec2(0.f, 640.f), glm::vec2(720.f, 640.f), glm::vec2(360.f, 1280.f),
                                  glm::vec2(360.f, 0.f), glm::vec2(-50.f, 1400.f), glm::vec2(800.f, -30.f)}) {
        SCOPED_TRACE(testing::Message() << match.x << ", " << match.y);
        EXPECT_TRUE(Inside(PlaceComboWord(match, Word, Rise, Screen(none))));
    }
}

TEST(ComboWordPlace, AWordGoesAboveTheMatchOrBelowItOrAsideWhereToysAre) {
    const glm::vec2 match{360.f, 640.f};
    const std::vector<glm::vec2> alone{match};
    const glm::vec2 above = PlaceComboWord(match, Word, Rise, Screen(alone));
    EXPECT_EQ(above.x, match.x);
    // The lower edge is at 660 or more, so the centre is at 690 or more.
    EXPECT_GE(above.y - Word.y * 0.5f, match.y + 20.f) << "clear of the toy that matched";

    // A row of toys running up from the match: the word goes below it, its whole climb clear.
    std::vector<glm::vec2> column;
    for (float y = 640.f; y < 1280.f; y += 40.f) {
        column.emplace_back(360.f, y);
    }
    const glm::vec2 below = PlaceComboWord(match, Word, Rise, Screen(column));
    // The top edge may reach 620 at the end of the climb, so the centre is at most 490.
    EXPECT_LE(below.y + Word.y * 0.5f + Rise, match.y - 20.f);
    EXPECT_TRUE(Inside(below));

    // A chain running the screen's whole height up its left side: the word moves toward the middle.
    const glm::vec2 edge{60.f, 640.f};
    std::vector<glm::vec2> side;
    for (float y = 0.f; y <= 1280.f; y += 40.f) {
        side.emplace_back(edge.x, y);
    }
    // Even at its leftmost place, from 0 to 300, the word would cover the chain at 60. Clearing 60
    // + 20 puts its centre at 230 or further right.
    const glm::vec2 aside = PlaceComboWord(edge, Word, Rise, Screen(side));
    EXPECT_GE(aside.x - Word.x * 0.5f, edge.x + 20.f) << "clear of the chain";
    EXPECT_TRUE(Inside(aside));
}

TEST(ComboWordPlace, AWordWiderThanTheScreenIsCentredOnIt) {
    const std::vector<glm::vec2> none;
    // 900 does not fit into 720, so no place is inside and the match's x of 10 has no effect.
    const glm::vec2 centre = PlaceComboWord({10.f, 640.f}, {900.f, 60.f}, Rise, Screen(none));
    EXPECT_EQ(centre.x, 360.f);
}

TEST(SafeArea, OnlyPhonesOfNineteenAndAHalfByNineAndTallerKeepAMargin) {
    const struct {
        glm::vec2 screen;
        bool margin;
    } cases[] = {{{720.f, 1280.f}, false}, {{1080.f, 1920.f}, false}, {{1080.f, 2160.f}, false},
                 {{1080.f, 2340.f}, true}, {{1280.f, 720.f}, false},  {{1536.f, 2048.f}, false},
                 {{1440.f, 3120.f}, true}, {{1080.f, 2400.f}, true}};
    // 2340 / 1080 is about 2.167, the same as 19.5 / 9, and gets margins; 2160 / 1080 is 2.0 and
    // gets none.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const glm::vec3 margins = SafeAreaInset::MarginsFor(c.screen);
        EXPECT_EQ(margins.x > 0.f, c.margin);
        EXPECT_EQ(margins.y > 0.f, c.margin);
        EXPECT_EQ(margins.z > 0.f, c.margin);
    }
    EXPECT_GE(SafeAreaInset::MarginsFor({1440.f, 3120.f}).x, 120.f) << "about a notch's height";
    EXPECT_GE(SafeAreaInset::MarginsFor({1440.f, 3120.f}).z, 90.f) << "about a home bar's height";
}

TEST(SafeArea, ThePagesInsetsWinOverTheGuessWhenGivenAndTheWiderSideIsKeptOnBoth) {
    // Insets come as four sides and margins as three: the second and fourth merge into the larger
    // one, here 0 and 36 into 36.
    SafeAreaInset::SetPageInsets({141.f, 0.f, 102.f, 36.f});
    EXPECT_EQ(SafeAreaInset::MarginsFor({1440.f, 3120.f}), glm::vec3(141.f, 36.f, 102.f));
    EXPECT_EQ(SafeAreaInset::MarginsFor({720.f, 1280.f}), glm::vec3(141.f, 36.f, 102.f))
        << "a notch on any screen";
    SafeAreaInset::SetPageInsets(glm::vec4(0.f));
    EXPECT_EQ(SafeAreaInset::MarginsFor({1440.f, 3120.f}), glm::vec3(0.f)) << "the page says there is none";
    // Negative insets count as zero.
    SafeAreaInset::SetPageInsets({-5.f, -1.f, -3.f, -2.f});
    EXPECT_EQ(SafeAreaInset::MarginsFor({720.f, 1280.f}), glm::vec3(0.f));
    // The insets outlast a call, so they have to be forgotten or later tests would get them
    // instead of the guess.
    SafeAreaInset::ForgetPageInsets();
    EXPECT_GT(SafeAreaInset::MarginsFor({1440.f, 3120.f}).x, 0.f);
}

} // namespace
} // namespace clawline::game
