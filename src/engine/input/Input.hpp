#pragma once
// Pointer and touch state per frame. A back end (SDL, or the harness and tests) reports what the device does;
// at the start of each frame the engine turns those reports into "went down", "held" and "went up".
#include <glm/glm.hpp>

#include <deque>
#include <vector>

namespace clawline::engine {

struct Pointer {
    int id = 0;
    glm::vec2 position{0.f}; // screen pixels, origin at the bottom left
    glm::vec2 delta{0.f};    // movement since the previous frame
    bool wentDown = false;
    bool held = false;
    bool wentUp = false;
};

class Input {
public:
    // Reports the device state of a pointer; a press and release in one frame are spread over two frames.
    void Report(int id, glm::vec2 position, bool pressed);
    // Applies the reports of this frame (called by the engine at the start of a frame).
    void BeginFrame();

    // Pointers that are held, or went down or up this frame.
    const std::vector<Pointer>& Pointers() const noexcept { return _pointers; }
    const Pointer* Find(int id) const;

    glm::ivec2 ScreenSize() const noexcept { return _screenSize; }
    void SetScreenSize(glm::ivec2 size) noexcept { _screenSize = size; }

private:
    struct Report_ {
        int id;
        glm::vec2 position;
        bool pressed;
    };
    std::deque<Report_> _reports;
    std::vector<Pointer> _pointers;
    glm::ivec2 _screenSize{720, 1280};
};

} // namespace clawline::engine
