/*
 * Animates the win panel open and closed, then hands over to the next overlay. Opening stores the
 * parameters, blocks the button and builds one sequence; the button is unblocked when its growth
 * completes. A press starts the closing sequence, whose end closes the panel and requests the
 * overlay. Both sequences share one handle, and starting either kills the one before, so two never
 * scale the same transforms.
 */
#include "game/screens/VictoryPanel.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/services/ScreenSound.hpp"
#include "game/ui/TarqUIManager.hpp"
#include "game/ui/TarqUiScaleDownOnClickAnimation.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::game {

using engine::Ease;
using engine::Tween;

VictoryPanel::VictoryPanel(const Authored& authored)
    : _backgroundImage(authored.backgroundImage), _banner(authored.banner),
      _completedText(authored.completedText), _levelText(authored.levelText),
      _confettiParticle(authored.confettiParticle), _nextButton(authored.nextButton),
      _reward(authored.reward), _rewardText(authored.rewardText) {}

void VictoryPanel::Initialize() {
    TarqPanelBase::Initialize();
    _nextClicked = _nextButton->Clicked.Subscribe([this] { PlayClosingAnimation(); });
}

void VictoryPanel::ToggleInteraction(bool isEnabled) {
    _nextButton->SetInteractable(isEnabled);
}

// Undoes what closing hides and zeroes the axes the opening tweens grow: x for the banner, y for
// the background. The reward returns to scale 1 because its pulse may have been killed partway.
void VictoryPanel::ResetFrame() {
    TarqPanelBase::ResetFrame();
    _banner->transform().SetLocalScale({0.f, 1.f, 1.f});
    _backgroundImage->transform().SetLocalScale({1.f, 0.f, 1.f});
    _nextButton->transform().SetLocalScale(glm::vec3(0.f));
    _levelText->gameObject().SetActive(true);
    _completedText->gameObject().SetActive(true);
    _reward->gameObject().SetActive(true);
    _reward->transform().SetLocalScale(glm::vec3(1.f));
    ShowReward(0);
}

void VictoryPanel::ShowReward(int amount) {
    _rewardText->SetText("+" + std::to_string(amount));
}

engine::TweenHandle VictoryPanel::CountUpReward() const {
    const int earned = _params ? std::max(0, _params->LevelRewardAmount) : 0;
    const engine::Ref<VictoryPanel> self(const_cast<VictoryPanel*>(this));
    return Tween::Value(0.f, 1.f, RewardCountSeconds,
                        [self, earned](float done) {
                            if (VictoryPanel* panel = self.Get()) {
                                panel->ShowReward(
                                    static_cast<int>(std::lround(static_cast<float>(earned) * done)));
                            }
                        })
        .SetEase(Ease::OutQuad);
}

void VictoryPanel::DoBeforeOpening() {
    TarqPanelBase::DoBeforeOpening();
    // Null when the parameters are absent or of another type; the level text then stays as it was.
    // This must precede PlayOpeningAnimation, which reads the amount while building the sequence.
    _params = std::dynamic_pointer_cast<VictoryPanelParameters>(Parameters());
    ToggleInteraction(false);
    if (_params) {
        _levelText->SetText("LEVEL " + std::to_string(_params->CompletedLevelNumber));
    }
    PlayOpeningAnimation();
}

// Appended steps run in turn: banner until 0.4 s, background until 0.8, pause until 1.05, button
// until 1.35. The inserted count runs alongside from 0.8 to 1.7, so a press can come before it
// ends. RewardCountStart must follow any change to the first two durations.
void VictoryPanel::PlayOpeningAnimation() {
    _togglingAnimationSequence.Kill(false);
    _confettiParticle->Play();
    _togglingAnimationSequence =
        engine::Tweens::Sequence()
            .Link(gameObject())
            .OnStart([] { PlayScreenSound(&SoundConfiguration::LevelSuccessfulSound); })
            .Append(Tween::ScaleX(_banner, 1.f, 0.4f))
            .Append(Tween::ScaleY(_backgroundImage, 1.f, 0.4f).SetEase(Ease::OutBack))
            .AppendInterval(0.25f)
            .Append(Tween::Scale(_nextButton, 1.f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] {
                ToggleInteraction(true);
            }))
            .Insert(RewardCountStart, CountUpReward())
            .Insert(RewardCountStart + RewardCountSeconds,
                    Tween::Scale(_reward, 1.25f, 0.12f).SetLoops(2, engine::LoopType::Yoyo));
}

// Texts and reward vanish at once, then the background folds before the banner, the reverse of
// opening.
void VictoryPanel::PlayClosingAnimation() {
    _togglingAnimationSequence.Kill(false);
    _togglingAnimationSequence =
        engine::Tweens::Sequence()
            .Link(gameObject())
            .OnStart([this] {
                _levelText->gameObject().SetActive(false);
                _completedText->gameObject().SetActive(false);
                _reward->gameObject().SetActive(false);
                TarqUiScaleDownOnClickAnimation::Collapse(_nextButton->transform());
            })
            .Append(Tween::ScaleY(_backgroundImage, 0.f, 0.3f).SetEase(Ease::OutBack))
            .Append(Tween::ScaleX(_banner, 0.f, 0.2f))
            .OnComplete([this] { DoOnClosePanel(); });
}

void VictoryPanel::DoOnClosePanel() {
    Close();
    TarqUIManager::Instance()->TryToOpenOverlay(NextOverlayKey, nullptr);
}

} // namespace clawline::game
