#include "app/Touches.hpp"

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

} // namespace clawline::app
