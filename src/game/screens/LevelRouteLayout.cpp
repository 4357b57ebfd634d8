/*
 * Computes button positions and route height from the level index and cell height alone.
 */
#include "game/screens/LevelRouteLayout.hpp"

#include <cmath>
#include <numbers>

namespace clawline::game {

glm::vec2 LevelRouteLayout::ButtonCentre(int index, float cellHeight) const {
    const float turn = swayPeriod > 0 ? static_cast<float>(index) / static_cast<float>(swayPeriod) : 0.f;
    // With the default period of 6 and amplitude of 190, index 1 leans about 165 right, index 3 is
    // centred and index 4 leans about 165 left.
    const float sway = swayAmplitude * std::sin(2.f * std::numbers::pi_v<float> * turn);
    return {sway, bottomPadding + cellHeight * (static_cast<float>(index) + 0.5f)};
}

float LevelRouteLayout::RouteHeight(int count, float cellHeight) const {
    return bottomPadding + cellHeight * static_cast<float>(count) + topPadding;
}

} // namespace clawline::game
