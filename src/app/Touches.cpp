/*
 * Turns gestures into finger reports for coming simulation steps and finds the points to aim them
 * at. Tap, Drag and Pinch build a list of frames, and Play reports them all to the input at once,
 * one step apart, so nothing needs updating while a gesture runs. Play does not wait for an
 * earlier gesture; callers ask Busy first.
 */
#include "app/Touches.hpp"

#include "engine/canvas/Button.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Transform.hpp"
#include "game/toychain/ToyBehaviour.hpp"

#include <cmath>

namespace clawline::app {
namespace {
// Tap and Drag use the same finger as the first of Pinch, so overlapping gestures would report
// conflicting states for it.
constexpr int FingerId = 0;
constexpr int SecondFingerId = 1;
} // namespace

// At frame count 10 a tap is pressed in step 11 and released in step 12, leaving _lastStep at 12.
void Touches::Play(const std::vector<Frame>& frames) {
    std::uint64_t step = _clock->frameCount + 1;
    for (const Frame& frame : frames) {
        for (const Finger& finger : frame) {
            _input->Report(finger.id, finger.position, finger.pressed, step);
        }
        _lastStep = step++;
    }
}

// For that tap, Busy is true at frame 10 (11 < 12) and false at 11, when only the release is still
// to come.
bool Touches::Busy() const noexcept {
    return _clock->frameCount + 1 < _lastStep;
}

// Rounds to whole steps, with at least 1 so that Drag and Pinch never divide by zero.
int Touches::StepsFor(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * engine::Engine::StepsPerSecond)));
}

void Touches::Tap(glm::vec2 screenPoint) {
    Play({{{FingerId, screenPoint, true}}, {{FingerId, screenPoint, false}}});
}

void Touches::Drag(glm::vec2 from, glm::vec2 to, float seconds) {
    const int steps = StepsFor(seconds);
    std::vector<Frame> frames;
    // Both ends are included: 4 steps give five pressed frames, at 0, 0.25, 0.5, 0.75 and 1, so
    // the finger reaches the end before the frame that lifts it.
    for (int step = 0; step <= steps; ++step) {
        const float along = static_cast<float>(step) / static_cast<float>(steps);
        frames.push_back({{FingerId, from + (to - from) * along, true}});
    }
    frames.push_back({{FingerId, to, false}});
    Play(frames);
}

void Touches::Pinch(glm::vec2 centre, float fromDistance, float toDistance, float seconds) {
    const int steps = StepsFor(seconds);
    std::vector<Frame> frames;
    // Each finger stands half the distance from the centre: 200 puts them 100 to either side.
    // Distances share the centre's units.
    const auto fingersAt = [&](float distance, bool pressed) {
        const glm::vec2 half(distance * 0.5f, 0.f);
        return Frame{{FingerId, centre - half, pressed}, {SecondFingerId, centre + half, pressed}};
    };
    for (int step = 0; step <= steps; ++step) {
        const float along = static_cast<float>(step) / static_cast<float>(steps);
        frames.push_back(fingersAt(fromDistance + (toDistance - fromDistance) * along, true));
    }
    frames.push_back(fingersAt(toDistance, false));
    Play(frames);
}

glm::vec2 Touches::ViewportToScreen(engine::Engine& engine, glm::vec2 viewport) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
        return glm::vec2(camera->ViewportToScreenPoint(glm::vec3(viewport, 0.f)));
    }
    return viewport * glm::vec2(engine.GetInput().ScreenSize());
}

// A shift of 1 is one toy diameter forward. The point may lie off the screen; only a missing
// camera gives no result.
std::optional<glm::vec2> Touches::ToyOnScreen(const game::ToyBehaviour& toy, float along) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return std::nullopt;
    }
    const glm::vec3 world =
        toy.transform().Position() + toy.transform().Forward() * (along * game::ToyBehaviour::Diameter);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

bool Touches::Pressable(const engine::Button& button) {
    // A button under something else (a loading screen fading out) cannot be pressed yet.
    engine::EventSystem* events = engine::EventSystem::Find();
    // Without an event system the covering test is skipped.
    return button.gameObject().ActiveInHierarchy() && button.IsInteractable() &&
           (!events || events->TopButtonAt(CentreOf(button)) == &button);
}

engine::Button* Touches::ActiveButtonNamed(engine::Engine& engine, const std::string& name) {
    std::vector<engine::Button*> buttons;
    engine.GetWorld().FindComponents(buttons, false);
    for (engine::Button* button : buttons) {
        // Of several buttons with the same name, the first pressable one is taken.
        if (button->gameObject().Name() == name && Pressable(*button)) {
            return button;
        }
    }
    return nullptr;
}

std::string Touches::LabelOf(const engine::Button& button) {
    std::vector<engine::Text*> labels;
    button.gameObject().GetComponentsInChildren(labels, false);
    for (const engine::Text* label : labels) {
        if (std::string text = label->DisplayedText(); !text.empty()) {
            return text;
        }
    }
    return {};
}

glm::vec2 Touches::CentreOf(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    // Without a rectangle the centre is the origin, which Pressable then tests.
    if (!rect) {
        return glm::vec2(0.f);
    }
    const auto corners = rect->WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace clawline::app
