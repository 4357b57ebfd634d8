#pragma once
// A finger for the harness: a tap is pressed for one frame and released on the next, like a player's.
#include <glm/glm.hpp>

#include <optional>
#include <string>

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
    explicit Touches(engine::Input& input) : _input(&input) {}

    // Presses at the screen point now; the release follows on the next frame.
    void Tap(glm::vec2 screenPoint);
    // Call before every frame, before any Tap: lifts the finger of the previous frame's tap.
    void BeforeFrame();
    // True while a tap is still down.
    bool Busy() const noexcept { return _down.has_value(); }

    // The screen point of a viewport point (0..1 each way) on the main camera.
    static std::optional<glm::vec2> ViewportToScreen(glm::vec2 viewport);
    // The button of that object name that a tap at its centre would press now, or null.
    static engine::Button* ActiveButtonNamed(engine::Engine& engine, const std::string& name);
    // The screen point at the centre of a button.
    static glm::vec2 CentreOf(const engine::Button& button);
    // Where the toy is on the screen, shifted along its forward by `along` toy lengths.
    static std::optional<glm::vec2> ToyOnScreen(const game::ToyBehaviour& toy, float along = 0.f);

private:
    engine::Input* _input;
    std::optional<glm::vec2> _down;
};

} // namespace clawline::app
