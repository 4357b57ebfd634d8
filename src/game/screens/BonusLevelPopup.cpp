/*
 * Plays a banner and a header in and out as one tween sequence whose completion closes the popup.
 * Resetting the frame and opening it both collapse the two parts, so every showing starts from the
 * same hidden state.
 */
#include "game/screens/BonusLevelPopup.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/services/ScreenSound.hpp"

namespace clawline::game {

using engine::Ease;
using engine::Tween;

BonusLevelPopup::BonusLevelPopup(const Authored& authored)
    : _banner(authored.banner), _headerText(authored.headerText) {
    SetUseBackgroundClose(true);
}

void BonusLevelPopup::HideContent() {
    // Only x is collapsed, because the sequence scales the banner along x alone and would leave a
    // zero y or z as it is.
    _banner->transform().SetLocalScale({0.f, 1.f, 1.f});
    _headerText->transform().SetLocalScale(glm::vec3(0.f));
}

void BonusLevelPopup::ResetFrame() {
    TarqPopupBase::ResetFrame();
    HideContent();
}

void BonusLevelPopup::DoBeforeOpening() {
    TarqPopupBase::DoBeforeOpening();
    PlayOpeningAnimation();
    HideContent();
}

void BonusLevelPopup::PlayOpeningAnimation() {
    // A run left from an earlier opening would otherwise reach its completion and close the popup
    // that has just opened again.
    _togglingAnimationSequence.Kill(false);
    _togglingAnimationSequence = engine::Tweens::Sequence()
                                     .Link(gameObject())
                                     .OnStart([] { PlayScreenSound(&SoundConfiguration::NewFeatureSound); })
                                     .Append(Tween::ScaleX(_banner, 1.f, 0.5f))
                                     .Append(Tween::Scale(_headerText, 1.f, 0.5f).SetEase(Ease::OutBack))
                                     .AppendInterval(1.f)
                                     .Append(Tween::Scale(_headerText, 0.f, 0.5f).SetEase(Ease::InBack))
                                     .Append(Tween::ScaleX(_banner, 0.f, 0.5f))
                                     .OnComplete([this] { Close(); });
}

} // namespace clawline::game
