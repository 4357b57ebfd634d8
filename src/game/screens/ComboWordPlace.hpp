#pragma once
// Where a combo word starts so that it reads: near the match, wholly on the screen and, where the screen has
// room, clear of the toys it would otherwise cover while it rises.
#include <glm/glm.hpp>

#include <span>

namespace clawline::game {

struct ComboWordSpace {
    glm::vec2 screenMin{0.f}; // the part of the screen a word may use, in pixels from the bottom left
    glm::vec2 screenMax{0.f};
    std::span<const glm::vec2> toys; // the toys' screen points
    float toyRadius = 0.f;           // a toy's half width on the screen
};

// The word's starting centre for a match at `match`: `size` is the word's box and `rise` how far it climbs
// while it shows. Places above the match are tried first, then below it, then the same toward the screen's
// middle; the first that keeps the whole climb clear of every toy wins, else the one that covers fewest. The
// word always stays inside the screen.
glm::vec2 PlaceComboWord(glm::vec2 match, glm::vec2 size, float rise, const ComboWordSpace& space);

} // namespace clawline::game
