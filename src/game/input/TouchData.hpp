#pragma once
// What the touch input remembers of one watched finger between frames, in viewport coordinates.
#include <glm/glm.hpp>

namespace clawline::game {

struct TouchData {
    bool IsValid = false;
    glm::vec3 StartViewportPosition{0.f};
    glm::vec3 PreviousFrameViewportPosition{0.f};
    glm::vec3 CurrentViewportPosition{0.f};

    // Forgets the finger: not valid, every position back to zero.
    void Invalidate() { *this = TouchData{}; }
};

} // namespace clawline::game
