/*
 * Each frame compares the main camera's aspect with the last one framed and, when it differs, sets
 * a newly computed field of view on the virtual camera of the same object.
 */
#include "game/services/PlayAreaFraming.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::game {

float PlayAreaFraming::FieldOfViewFor(float aspect) const {
    const float halfWidth = std::tan(glm::radians(_widthDegrees) / 2.f);
    // A width of 60 degrees at aspect 0.5 gives tan 30 = 0.577, then 0.577 / 0.5 = 1.155, so about
    // 98 degrees; the floor of 0.001 keeps a zero aspect from dividing by zero.
    const float fitWidth = glm::degrees(2.f * std::atan(halfWidth / std::max(aspect, 1e-3f)));
    return std::max(fitWidth, _heightDegrees);
}

void PlayAreaFraming::Update() {
    const engine::Camera* screen = engine::Camera::Main();
    if (!screen || screen->Aspect() == _framedFor) {
        return;
    }
    // The aspect is recorded only once a virtual camera is found, so until then every frame tries
    // again.
    if (auto* camera = gameObject().GetComponent<engine::VirtualCamera>()) {
        _framedFor = screen->Aspect();
        camera->SetFieldOfView(FieldOfViewFor(_framedFor));
    }
}

} // namespace clawline::game
