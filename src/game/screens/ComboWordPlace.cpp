#include "game/screens/ComboWordPlace.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace clawline::game {
namespace {

// The word's centre moved into the screen (centred when the word is wider or taller than the room).
glm::vec2 Inside(glm::vec2 centre, glm::vec2 size, float rise, const ComboWordSpace& space) {
    const glm::vec2 low = space.screenMin + size * 0.5f;
    const glm::vec2 high = space.screenMax - size * 0.5f - glm::vec2(0.f, rise);
    for (int axis = 0; axis < 2; ++axis) {
        centre[axis] = low[axis] <= high[axis] ? std::clamp(centre[axis], low[axis], high[axis])
                                               : (space.screenMin[axis] + space.screenMax[axis]) * 0.5f;
    }
    return centre;
}

// How many toys the word's climb from `centre` would touch.
int Covered(glm::vec2 centre, glm::vec2 size, float rise, const ComboWordSpace& space) {
    const glm::vec2 min = centre - size * 0.5f - space.toyRadius;
    const glm::vec2 max = centre + size * 0.5f + glm::vec2(0.f, rise) + space.toyRadius;
    return static_cast<int>(std::count_if(space.toys.begin(), space.toys.end(), [&](glm::vec2 toy) {
        return toy.x >= min.x && toy.x <= max.x && toy.y >= min.y && toy.y <= max.y;
    }));
}

} // namespace

glm::vec2 PlaceComboWord(glm::vec2 match, glm::vec2 size, float rise, const ComboWordSpace& space) {
    // Just above the toy that matched, higher still, just below (the climb ends at the toy), lower still;
    // then the same again half a word and a whole word toward the screen's middle, for a chain that runs up
    // the screen past the match.
    const float up = space.toyRadius * 1.5f + size.y * 0.5f;
    const float down = space.toyRadius * 1.5f + size.y * 0.5f + rise;
    const std::array<float, 6> lifts{up,    up + size.y,    up + 2.f * size.y,
                                     -down, -down - size.y, -down - 2.f * size.y};
    const float inward = match.x < (space.screenMin.x + space.screenMax.x) * 0.5f ? size.x : -size.x;
    glm::vec2 best = Inside(match + glm::vec2(0.f, up), size, rise, space);
    int fewest = std::numeric_limits<int>::max();
    for (const float shift : {0.f, 0.5f * inward, inward}) {
        for (const float lift : lifts) {
            const glm::vec2 centre = Inside(match + glm::vec2(shift, lift), size, rise, space);
            const int covered = Covered(centre, size, rise, space);
            if (covered < fewest) {
                fewest = covered;
                best = centre;
            }
            if (covered == 0) {
                return best;
            }
        }
    }
    return best;
}

} // namespace clawline::game
