#pragma once
// Where the level route puts its buttons: one cell per level stacked upward from the route's bottom edge,
// swaying gently left and right. A cell is as tall as one button's template, so moving the route down by one
// cell height brings the next level to the place of the previous one.
#include <glm/glm.hpp>

namespace clawline::game {

struct LevelRouteLayout {
    float bottomPadding = 240.f; // below the first cell
    float topPadding = 1500.f;   // above the last cell, so that the last level can come into focus
    float swayAmplitude = 190.f; // how far a button leans out from the middle
    int swayPeriod = 6;          // levels per full swing, left and back

    // The centre of the button of level `index`, measured from the route's bottom centre.
    glm::vec2 ButtonCentre(int index, float cellHeight) const;
    // The height of a route of `count` levels.
    float RouteHeight(int count, float cellHeight) const;
};

} // namespace clawline::game
