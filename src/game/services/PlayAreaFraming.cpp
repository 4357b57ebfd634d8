#include "game/services/PlayAreaFraming.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::game {

float PlayAreaFraming::FieldOfViewFor(float aspect) const {
    // On its side, the screen's height shows the play area's width and its width the play area's height.
    const bool sideways = SidewaysFor(aspect);
    const float across = sideways ? _heightDegrees : _widthDegrees;
    const float up = sideways ? _widthDegrees : _heightDegrees;
    const float halfAcross = std::tan(glm::radians(across) / 2.f);
    const float fitAcross = glm::degrees(2.f * std::atan(halfAcross / std::max(aspect, 1e-3f)));
    return std::max(fitAcross, up);
}

void PlayAreaFraming::Update() {
    const engine::Camera* screen = engine::Camera::Main();
    if (!screen || screen->Aspect() == _framedFor) {
        return;
    }
    if (auto* camera = gameObject().GetComponent<engine::VirtualCamera>()) {
        _framedFor = screen->Aspect();
        camera->SetFieldOfView(FieldOfViewFor(_framedFor));
        engine::Transform& turn = transform();
        if (!_upright) {
            _upright = turn.LocalRotation();
        }
        // A quarter turn about the line of sight puts the far end of the play area (the box, the HUD side) on
        // the right and the claw on the left.
        const glm::quat quarter = glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f));
        turn.SetLocalRotation(SidewaysFor(_framedFor) ? *_upright * quarter : *_upright);
    }
}

} // namespace clawline::game
