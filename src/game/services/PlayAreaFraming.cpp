#include "game/services/PlayAreaFraming.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/scene/GameObject.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::game {
namespace {

constexpr float PortraitAspect = 9.f / 16.f;
// The play area, the dispenser and the HUD above them fill the height at this share of the portrait view's
// half-height (as a tangent): 16:9 windows come down to it.
constexpr float TightestShare = 0.73f;

} // namespace

float PlayAreaFraming::FieldOfViewFor(float aspect, float portraitDegrees) {
    if (aspect <= PortraitAspect) {
        return portraitDegrees;
    }
    const float portrait = std::tan(glm::radians(portraitDegrees) * 0.5f);
    const float sameWidth = portrait * PortraitAspect / aspect;
    return glm::degrees(2.f * std::atan(std::max(sameWidth, portrait * TightestShare)));
}

void PlayAreaFraming::Start() {
    _camera = gameObject().GetComponent<engine::VirtualCamera>();
    if (_camera) {
        _portraitDegrees = _camera->FieldOfView();
    }
}

void PlayAreaFraming::Update() {
    const glm::ivec2 screen = engine::Engine::Current().GetInput().ScreenSize();
    engine::VirtualCamera* camera = _camera.Get();
    if (screen == _framedFor || !camera || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    _framedFor = screen;
    camera->SetFieldOfView(
        FieldOfViewFor(static_cast<float>(screen.x) / static_cast<float>(screen.y), _portraitDegrees));
}

} // namespace clawline::game
