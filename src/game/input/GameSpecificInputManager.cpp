/*
 * Subscribes to the touch controller's start event and turns each accepted touch into a world
 * point, which it raises through InputReceived.
 */
#include "game/input/GameSpecificInputManager.hpp"

#include "game/input/TarqInputController.hpp"
#include "game/services/CameraManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace clawline::game {

bool GameSpecificInputManager::IsInputEnabled() const {
    // With no check handed over, the level counts as not over.
    return _isEnabled && !(_isLevelOver && _isLevelOver());
}

void GameSpecificInputManager::OnTouchStarted(glm::vec2 touchPosition, bool onUI) {
    if (onUI || !IsInputEnabled()) {
        return;
    }
    const engine::Ray ray = CameraManager::Instance()->MainCam()->ViewportPointToRay(touchPosition);
    const float along = glm::dot(ray.direction, _inputPlane.normal);
    // A camera looking along the plane never meets it.
    if (std::abs(along) < std::max(1e-6f * std::abs(along), std::numeric_limits<float>::min() * 8.f)) {
        return;
    }
    // Solves for the distance to the plane: from height 11 looking straight down, -(11 - 1) / -1
    // gives 10, a point at height 1. A negative result lies behind the camera and is dropped.
    const float t = -(glm::dot(ray.origin, _inputPlane.normal) + _inputPlane.distance) / along;
    if (t > 0.f) {
        InputReceived.Raise(ray.GetPoint(t));
    }
}

void GameSpecificInputManager::OnInitialize() {
    _touchStarted = TarqInputController::OnTouchStarted().Subscribe(
        [this](glm::vec2 position, bool onUI) { OnTouchStarted(position, onUI); });
}

void GameSpecificInputManager::OnShutdown() {
    _touchStarted.Reset();
}

} // namespace clawline::game
