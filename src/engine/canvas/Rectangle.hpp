#pragma once
// An axis-aligned rectangle: a minimum corner and a size (UI rects, screen rects of buttons).
#include <glm/glm.hpp>

namespace clawline::engine {

struct Rectangle {
    glm::vec2 position{0.f}; // the minimum corner (bottom left)
    glm::vec2 size{0.f};

    glm::vec2 Min() const noexcept { return position; }
    glm::vec2 Max() const noexcept { return position + size; }
    glm::vec2 Center() const noexcept { return position + size * 0.5f; }
    float Width() const noexcept { return size.x; }
    float Height() const noexcept { return size.y; }
    // True when the point lies inside or on the edge.
    bool Contains(glm::vec2 point) const noexcept {
        return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
               point.y <= position.y + size.y;
    }
    bool operator==(const Rectangle&) const = default;
};

} // namespace clawline::engine
