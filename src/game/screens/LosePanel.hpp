#pragma once
// The panel shown when a level is lost: the number of the level on a ribbon, the fail reason, a retry and a
// return to the main menu. Its card and ribbon grow in on a timed sequence of their own; each button takes
// presses only once it has grown in, the retry first.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <functional>
#include <memory>
#include <string>

namespace clawline::game {

class LosePanel final : public TarqPanelBase {
public:
    static constexpr const char* Key = "LosePanel";
    static constexpr const char* RetryOverlayKey = "LoadCurrentLevelOverlay";

    // What the template authors.
    struct Authored {
        engine::RectTransform* backgroundImage = nullptr; // the card
        engine::RectTransform* banner = nullptr;          // the ribbon
        engine::Text* headerText = nullptr;
        engine::Text* failReasonText = nullptr;
        engine::Button* returnToMainMenuButton = nullptr;
        engine::Button* retryButton = nullptr;
    };

    explicit LosePanel(const Authored& authored);

    std::string ContextKey() const override { return Key; }
    // Subscribes both buttons.
    void Initialize() override;
    // Lets both buttons take presses, or not.
    void ToggleInteraction(bool isEnabled);

protected:
    void ResetFrame() override;
    void DoBeforeOpening() override;

private:
    void PlayOpeningAnimation();
    void PlayClosingAnimation(std::function<void()> doOnCompleted);
    void OnRetryButtonClicked();
    void OnReturnToMainMenuButtonClicked();

    engine::Ref<engine::RectTransform> _backgroundImage;
    engine::Ref<engine::RectTransform> _banner;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _failReasonText;
    engine::Ref<engine::Button> _returnToMainMenuButton;
    engine::Ref<engine::Button> _retryButton;
    std::shared_ptr<LosePanelParameters> _params;
    engine::TweenHandle _togglingAnimationSequence;
    engine::Subscription _returnClicked, _retryClicked;
};

} // namespace clawline::game
