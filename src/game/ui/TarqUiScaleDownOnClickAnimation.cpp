/*
 * Drives a button's scale from its pointer events through a single tween handle. Each new scale
 * change kills the previous tween first, so two never compete for the scale.
 */
#include "game/ui/TarqUiScaleDownOnClickAnimation.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

namespace clawline::game {

void TarqUiScaleDownOnClickAnimation::Awake() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        _pointerDown = button->PointerDown.Subscribe([this](const engine::Pointer&) { ScaleDown(); });
        _pointerUp = button->PointerUp.Subscribe([this](const engine::Pointer&) { ScaleUp(); });
    }
}

void TarqUiScaleDownOnClickAnimation::ScaleDown() {
    // Killed without its callbacks.
    _scaleTween.Kill(false);
    _scaleTween = engine::Tween::Scale(transform(), ScaleDownToSize, ScaleTime).SetEase(engine::Ease::Linear);
}

void TarqUiScaleDownOnClickAnimation::ScaleUp() {
    // A tap shorter than 0.1 s lifts while the shrink is still running, and that shrink would
    // otherwise pull against the spring-back.
    _scaleTween.Kill(false);
    _scaleTween = engine::Tween::Scale(transform(), 1.f, ScaleTime).SetEase(engine::Ease::OutBack);
}

void TarqUiScaleDownOnClickAnimation::Collapse(engine::Transform& button) {
    // Buttons without this component are simply scaled to zero.
    if (auto* press = button.gameObject().GetComponent<TarqUiScaleDownOnClickAnimation>()) {
        press->Stop();
    }
    button.SetLocalScale(glm::vec3(0.f));
}

void TarqUiScaleDownOnClickAnimation::OnDestroy() {
    _scaleTween.Kill(false);
}

} // namespace clawline::game
