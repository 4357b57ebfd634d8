#pragma once
// Fingers for the harness, moved frame by frame like a player's: a tap is pressed for one frame and
// released on the next; a drag presses, slides over its duration and lifts; a pinch does the same with two
// fingers about a centre.
#include <glm/glm.hpp>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace clawline::engine {
class Button;
class Engine;
class Input;
} // namespace clawline::engine

namespace clawline::game {
class ToyBehaviour;
}

namespace clawline::app {

class Touches {
public:
    // `frameTime`: the seconds of one frame, which turn a gesture's duration into frames.
    Touches(engine::Input& input, float frameTime) : _input(&input), _frameTime(frameTime) {}

    // Presses at the screen point now; the release follows on the next frame.
    void Tap(glm::vec2 screenPoint);
    // Presses at `from` now, slides to `to` over `seconds` and lifts on the frame after.
    void Drag(glm::vec2 from, glm::vec2 to, float seconds);
    // Two fingers about `centre`, `fromDistance` apart now and `toDistance` apart after `seconds`, along
    // the screen's width; both lift on the frame after.
    void Pinch(glm::vec2 centre, float fromDistance, float toDistance, float seconds);
    // Call before every frame, before any gesture: moves the fingers on to this frame.
    void BeforeFrame();
    // True while a finger is still down.
    bool Busy() const noexcept { return !_frames.empty(); }

    // The screen point of a viewport point (0..1 each way) on the main camera (the whole screen without
    // one).
    static glm::vec2 ViewportToScreen(engine::Engine& engine, glm::vec2 viewport);
    // The button of that object name that a tap at its centre would press now, or null.
    static engine::Button* ActiveButtonNamed(engine::Engine& engine, const std::string& name);
    // True when a tap at the button's centre would press it now.
    static bool Pressable(const engine::Button& button);
    // The text on a button (its first label that shows any), or empty.
    static std::string LabelOf(const engine::Button& button);
    // The screen point at the centre of a button.
    static glm::vec2 CentreOf(const engine::Button& button);
    // Where the toy is on the screen, shifted along its forward by `along` toy lengths.
    static std::optional<glm::vec2> ToyOnScreen(const game::ToyBehaviour& toy, float along = 0.f);

private:
    struct Finger {
        int id;
        glm::vec2 position;
        bool pressed;
    };
    using Frame = std::vector<Finger>;
    // Reports the first frame now and keeps the others for the frames to come.
    void Play(std::vector<Frame> frames);
    int FramesFor(float seconds) const;

    engine::Input* _input;
    float _frameTime;
    std::deque<Frame> _frames;
};

} // namespace clawline::app
