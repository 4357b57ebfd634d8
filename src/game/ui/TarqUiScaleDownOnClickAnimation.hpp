#pragma once
// Shrinks a pressed button to 95 % and springs it back when the pointer lifts.
#include "engine/canvas/Button.hpp"
#include "engine/core/Event.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace clawline::game {

class TarqUiScaleDownOnClickAnimation final : public engine::Component {
public:
    static constexpr float ScaleDownToSize = 0.95f;
    static constexpr float ScaleTime = 0.1f;

    // Shrinks to 95 % in 0.1 s, dropping a spring-back still running.
    void ScaleDown();
    // Springs back to full size in 0.1 s.
    void ScaleUp();
    // Drops the press animation under way, so that a screen can take the button's scale over.
    void Stop() { _scaleTween.Kill(false); }
    // Shrinks a button to nothing at once, stopping its press animation first (else the spring-back of the
    // press that hid it would grow it again).
    static void Collapse(engine::Transform& button);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TweenHandle _scaleTween;
    engine::Subscription _pointerDown, _pointerUp;
};

} // namespace clawline::game
