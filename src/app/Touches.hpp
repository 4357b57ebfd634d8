#pragma once
// Fingers for the harness, moved step by step of the simulation like a player's: a tap is pressed for one
// step and released on the next; a drag presses, slides over its duration and lifts; a pinch does the same
// with two fingers about a centre. A gesture is laid out in the steps to come when it starts, so it is the
// same gesture at any display frame rate.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace clawline::engine {
class Button;
class Engine;
class Input;
struct Clock;
} // namespace clawline::engine

namespace clawline::game {
class ToyBehaviour;
}

namespace clawline::app {

class Touches {
public:
    // The clock tells which step comes next.
    Touches(engine::Input& input, const engine::Clock& clock) : _input(&input), _clock(&clock) {}

    // Presses at the screen point in the next step; the release follows in the step after.
    void Tap(glm::vec2 screenPoint);
    // Presses at `from` in the next step, slides to `to` over `seconds` and lifts in the step after.
    void Drag(glm::vec2 from, glm::vec2 to, float seconds);
    // Two fingers about `centre`, `fromDistance` apart in the next step and `toDistance` apart after
    // `seconds`, along the screen's width; both lift in the step after.
    void Pinch(glm::vec2 centre, float fromDistance, float toDistance, float seconds);
    // True while a finger stays down beyond the next step (a gesture started now would begin after it).
    bool Busy() const noexcept;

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
    // Reports each frame of fingers for a step of its own, from the next step on.
    void Play(const std::vector<Frame>& frames);
    static int StepsFor(float seconds);

    engine::Input* _input;
    const engine::Clock* _clock;
    std::uint64_t _lastStep = 0; // the step the last gesture lifts in
};

} // namespace clawline::app
