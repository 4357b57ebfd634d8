/*
 * Switches the box's game object on and off to cover a toy, and plays the tweens for its removal
 * and its wobble. Hide undoes Initialize, while Reveal is final because its last step destroys the
 * object.
 */
#include "game/toychain/HideBox.hpp"

#include "engine/scene/GameObject.hpp"

namespace clawline::game {

void HideBox::Initialize() {
    gameObject().SetActive(false);
}

void HideBox::Hide() {
    gameObject().SetActive(true);
}

bool HideBox::IsCovering() const {
    // A box counts as not covering from the moment Reveal starts its sequence, even though it is
    // still active and visible.
    return gameObject().ActiveSelf() && !IsRevealing();
}

void HideBox::Reveal(float delay) {
    _revealSequence.Kill(true);
    _revealSequence = engine::Tweens::Sequence().Link(gameObject()).SetDelay(delay);
    // The steps run one after another, so a delay of 0.5 destroys the box after 0.5 + 0.2 + 0.2 =
    // 0.9 seconds.
    _revealSequence
        .Append(engine::Tween::MoveY(transform(), RevealRise, RevealRiseSeconds)
                    .SetRelative()
                    .SetEase(engine::Ease::OutCubic))
        .Append(engine::Tween::Scale(transform(), 0.f, RevealShrinkSeconds).SetEase(engine::Ease::OutQuart))
        .AppendCallback([this] { engine::GameObject::Destroy(gameObject()); });
}

void HideBox::DoOnHitByClaw() {
    transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    _shakeSequence.Kill(true);
    _shakeSequence = engine::Tween::ShakeRotation(transform(), 0.3f, 20.f, 10, 90.f, true)
                         .SetRelative()
                         .SetEase(engine::Ease::OutCubic)
                         .Link(gameObject());
}

void HideBox::OnDestroy() {
    _revealSequence.Kill();
    _shakeSequence.Kill();
}

} // namespace clawline::game
