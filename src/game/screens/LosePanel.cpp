/*
 * Runs the lose panel as two timed sequences that share one handle, so starting either one stops
 * the other. ResetFrame folds the parts to the scales the opening grows from, and DoBeforeOpening
 * fills the texts and starts that opening. A button press plays the closing sequence, which runs
 * the action of that button and then closes the panel.
 */
#include "game/screens/LosePanel.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/services/ScreenSound.hpp"
#include "game/ui/TarqUIManager.hpp"
#include "game/ui/TarqUiScaleDownOnClickAnimation.hpp"

namespace clawline::game {

using engine::Ease;
using engine::Tween;

LosePanel::LosePanel(const Authored& authored)
    : _backgroundImage(authored.backgroundImage), _banner(authored.banner), _headerText(authored.headerText),
      _failReasonText(authored.failReasonText), _returnToMainMenuButton(authored.returnToMainMenuButton),
      _retryButton(authored.retryButton) {}

void LosePanel::Initialize() {
    TarqPanelBase::Initialize();
    _returnClicked =
        _returnToMainMenuButton->Clicked.Subscribe([this] { OnReturnToMainMenuButtonClicked(); });
    _retryClicked = _retryButton->Clicked.Subscribe([this] { OnRetryButtonClicked(); });
}

void LosePanel::ToggleInteraction(bool isEnabled) {
    _returnToMainMenuButton->SetInteractable(isEnabled);
    _retryButton->SetInteractable(isEnabled);
}

void LosePanel::ResetFrame() {
    TarqPanelBase::ResetFrame();
    // Each part is flat only on the axis its opening tween grows: x for the ribbon, y for the
    // card. The other axes must already be 1, as no tween touches them.
    _banner->transform().SetLocalScale({0.f, 1.f, 1.f});
    _backgroundImage->transform().SetLocalScale({1.f, 0.f, 1.f});
    _returnToMainMenuButton->transform().SetLocalScale(glm::vec3(0.f));
    _retryButton->transform().SetLocalScale(glm::vec3(0.f));
    // The closing sequence hides this text, so it has to be shown again before the panel is
    // reused.
    _failReasonText->gameObject().SetActive(true);
}

void LosePanel::DoBeforeOpening() {
    TarqPanelBase::DoBeforeOpening();
    // The cast gives null for absent parameters or another type; the panel then still opens, with
    // its texts unchanged.
    _params = std::dynamic_pointer_cast<LosePanelParameters>(Parameters());
    ToggleInteraction(false);
    if (_params) {
        _headerText->SetText("LEVEL " + std::to_string(_params->LevelNumber));
        _failReasonText->SetText(_params->FailReason);
    }
    PlayOpeningAnimation();
}

void LosePanel::PlayOpeningAnimation() {
    _togglingAnimationSequence.Kill(false);
    // The ribbon grows until 0.4 s and the card until 0.8 s; after the pause both buttons start at
    // 1.05 s. The retry takes presses from 1.35 s, the return from 1.55 s.
    _togglingAnimationSequence =
        engine::Tweens::Sequence()
            .Link(gameObject())
            .OnStart([] { PlayScreenSound(&SoundConfiguration::LevelFailedSound); })
            .Append(Tween::ScaleX(_banner, 1.f, 0.4f))
            .Append(Tween::ScaleY(_backgroundImage, 1.f, 0.4f).SetEase(Ease::OutBack))
            .AppendInterval(0.25f)
            .Append(
                Tween::Scale(_returnToMainMenuButton, 1.f, 0.5f).SetEase(Ease::OutBack).OnComplete([this] {
                    _returnToMainMenuButton->SetInteractable(true);
                }))
            .Join(Tween::Scale(_retryButton, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] {
                _retryButton->SetInteractable(true);
            }));
}

void LosePanel::PlayClosingAnimation(std::function<void()> doOnCompleted) {
    // The retry can be pressed while the return button is still growing, so the opening has to
    // stop before both collapse.
    _togglingAnimationSequence.Kill(false);
    _togglingAnimationSequence =
        engine::Tweens::Sequence()
            .Link(gameObject())
            .OnStart([this] {
                _failReasonText->gameObject().SetActive(false);
                TarqUiScaleDownOnClickAnimation::Collapse(_returnToMainMenuButton->transform());
                TarqUiScaleDownOnClickAnimation::Collapse(_retryButton->transform());
            })
            .Append(Tween::ScaleY(_backgroundImage, 0.f, 0.3f).SetEase(Ease::OutBack))
            .Append(Tween::ScaleX(_banner, 0.f, 0.2f))
            .OnComplete([this, doOnCompleted = std::move(doOnCompleted)] {
                // The action runs about 0.5 s after the press, once the card and ribbon have
                // folded, and before the panel closes.
                doOnCompleted();
                Close();
            });
}

void LosePanel::OnRetryButtonClicked() {
    PlayClosingAnimation([] { TarqUIManager::Instance()->TryToOpenOverlay(RetryOverlayKey, nullptr); });
}

void LosePanel::OnReturnToMainMenuButtonClicked() {
    // Neither lambda captures the panel, so the scene change does not depend on the panel still
    // existing.
    PlayClosingAnimation(
        [] { CustomSceneManager::RequestChange([] { CustomSceneManager::LoadMainMenuScene(); }, nullptr); });
}

} // namespace clawline::game
