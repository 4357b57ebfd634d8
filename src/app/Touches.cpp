#include "app/Touches.hpp"

#include "engine/canvas/Button.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Transform.hpp"
#include "game/toychain/ToyBehaviour.hpp"

namespace clawline::app {
namespace {
constexpr int FingerId = 0;
}

void Touches::Tap(glm::vec2 screenPoint) {
    _input->Report(FingerId, screenPoint, true);
    _down = screenPoint;
}

void Touches::BeforeFrame() {
    if (_down) {
        _input->Report(FingerId, *_down, false);
        _down.reset();
    }
}

std::optional<glm::vec2> Touches::ViewportToScreen(glm::vec2 viewport) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return std::nullopt;
    }
    return glm::vec2(camera->ViewportToScreenPoint(glm::vec3(viewport, 0.f)));
}

std::optional<glm::vec2> Touches::ToyOnScreen(const game::ToyBehaviour& toy, float along) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return std::nullopt;
    }
    const glm::vec3 world =
        toy.transform().Position() + toy.transform().Forward() * (along * game::ToyBehaviour::Diameter);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

engine::Button* Touches::ActiveButtonNamed(engine::Engine& engine, const std::string& name) {
    std::vector<engine::Button*> buttons;
    engine.GetWorld().FindComponents(buttons, false);
    engine::EventSystem* events = engine::EventSystem::Find();
    for (engine::Button* button : buttons) {
        // A button under something else (a loading screen fading out) cannot be pressed yet.
        if (button->gameObject().Name() == name && button->IsInteractable() &&
            (!events || events->TopButtonAt(CentreOf(*button)) == button)) {
            return button;
        }
    }
    return nullptr;
}

glm::vec2 Touches::CentreOf(const engine::Button& button) {
    const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return glm::vec2(0.f);
    }
    const auto corners = rect->WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace clawline::app
