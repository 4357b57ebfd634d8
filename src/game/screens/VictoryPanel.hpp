#pragma once
// The panel shown when a level is won: the number of the level on a ribbon, confetti, the coins the level
// earned counting up, and one button that goes on to the next level. Its card and ribbon grow in on a timed
// sequence of their own, and the button only takes a press once it has grown in.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/canvas/UiParticleEmitter.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <memory>
#include <string>

namespace clawline::game {

class VictoryPanel final : public TarqPanelBase {
public:
    static constexpr const char* Key = "VictoryPanel";
    static constexpr const char* NextOverlayKey = "LoadCurrentLevelOverlay";

    // What the template authors.
    struct Authored {
        engine::RectTransform* backgroundImage = nullptr; // the card
        engine::RectTransform* banner = nullptr;          // the ribbon
        engine::RectTransform* completedText = nullptr;
        engine::Text* levelText = nullptr;
        engine::UiParticleEmitter* confettiParticle = nullptr;
        engine::Button* nextButton = nullptr;
        engine::RectTransform* reward = nullptr; // the coin and the amount, pulsed when the count lands
        engine::Text* rewardText = nullptr;
    };

    // When the card has grown in, the coins count up for this long.
    static constexpr float RewardCountStart = 0.8f;
    static constexpr float RewardCountSeconds = 0.9f;

    explicit VictoryPanel(const Authored& authored);

    std::string ContextKey() const override { return Key; }
    // Subscribes the next button.
    void Initialize() override;
    // Lets the next button take presses, or not.
    void ToggleInteraction(bool isEnabled);

protected:
    void ResetFrame() override;
    void DoBeforeOpening() override;

private:
    void PlayOpeningAnimation();
    void PlayClosingAnimation();
    void DoOnClosePanel();
    void ShowReward(int amount);
    engine::TweenHandle CountUpReward() const;

    engine::Ref<engine::RectTransform> _backgroundImage;
    engine::Ref<engine::RectTransform> _banner;
    engine::Ref<engine::RectTransform> _completedText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::UiParticleEmitter> _confettiParticle;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::RectTransform> _reward;
    engine::Ref<engine::Text> _rewardText;
    std::shared_ptr<VictoryPanelParameters> _params;
    engine::TweenHandle _togglingAnimationSequence;
    engine::Subscription _nextClicked;
};

} // namespace clawline::game
