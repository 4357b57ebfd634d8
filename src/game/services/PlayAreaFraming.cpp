#include "game/services/PlayAreaFraming.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::game {

glm::vec3 CameraPose::Position() const {
    const float pitch = glm::radians(pitchDegrees);
    return looksAt + distance * glm::vec3(0.f, std::sin(pitch), -std::cos(pitch));
}

CameraPose PlayAreaFraming::PoseFor(float aspect) const {
    const float t = std::clamp((UprightAspect - aspect) / (UprightAspect - TallAspect), 0.f, 1.f);
    return {glm::mix(_upright.pitchDegrees, _tall.pitchDegrees, t),
            glm::mix(_upright.distance, _tall.distance, t), glm::mix(_upright.looksAt, _tall.looksAt, t),
            glm::mix(_upright.widthDegrees, _tall.widthDegrees, t),
            glm::mix(_upright.heightDegrees, _tall.heightDegrees, t)};
}

float PlayAreaFraming::FieldOfViewFor(float aspect) const {
    const CameraPose pose = PoseFor(aspect);
    const float halfWidth = std::tan(glm::radians(pose.widthDegrees) / 2.f);
    const float fitWidth = glm::degrees(2.f * std::atan(halfWidth / std::max(aspect, 1e-3f)));
    return std::max(fitWidth, pose.heightDegrees);
}

void PlayAreaFraming::Update() {
    const engine::Camera* screen = engine::Camera::Main();
    if (!screen || screen->Aspect() == _framedFor) {
        return;
    }
    if (auto* camera = gameObject().GetComponent<engine::VirtualCamera>()) {
        _framedFor = screen->Aspect();
        const CameraPose pose = PoseFor(_framedFor);
        transform().SetPosition(pose.Position());
        transform().LookAt(pose.looksAt);
        camera->SetFieldOfView(FieldOfViewFor(_framedFor));
    }
}

} // namespace clawline::game
