/*
 * Checks the direction SideOf returns for spots on an upright 720 by 1280 screen.
 */
#include "game/screens/TutorialHand.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

TEST(TutorialHand, ComesFromBelowOrBesideIntoTheScreenNeverFromAbove) {
    struct Case {
        const char* where;
        glm::vec2 spot;
        glm::vec2 side;
    };
    const glm::vec2 screen{720.f, 1280.f};
    // Here y grows upwards, so {0, -1} means below. From the bottom left the middle lies {280,
    // 440} away, mostly upwards, yet the answer is purely sideways; the very middle, with no
    // direction of its own, gets below.
    for (const Case& c : {Case{"top middle", {360.f, 1100.f}, {0.f, -1.f}},
                          Case{"left edge, halfway up", {60.f, 640.f}, {1.f, 0.f}},
                          Case{"bottom left, where room is above", {80.f, 200.f}, {1.f, 0.f}},
                          Case{"bottom right", {650.f, 150.f}, {-1.f, 0.f}},
                          Case{"the very middle", {360.f, 640.f}, {0.f, -1.f}}}) {
        const glm::vec2 side = TutorialHand::SideOf(c.spot, screen);
        EXPECT_NEAR(side.x, c.side.x, 1e-4f) << c.where;
        EXPECT_NEAR(side.y, c.side.y, 1e-4f) << c.where;
    }
    // The middle lies {260, -360} away, so both parts count and only their signs are checked.
    const glm::vec2 upperLeft = TutorialHand::SideOf({100.f, 1000.f}, screen);
    EXPECT_GT(upperLeft.x, 0.f);
    EXPECT_LT(upperLeft.y, 0.f) << "below and to the right, towards the middle";
}

} // namespace
} // namespace clawline::game
