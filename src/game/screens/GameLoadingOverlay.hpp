#pragma once
// The first screen of a run: the title, a loading bar that follows the loading controller's timer, and
// "LOADING" with bouncing dots, until the publisher SDK has started; then it hands over to loading the
// selected level and closes.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/screens/LoadingTextDots.hpp"
#include "game/ui/ProgressIndicator.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <memory>
#include <vector>

namespace clawline::game {

class GameLoadingOverlay final : public TarqOverlayBase {
public:
    GameLoadingOverlay(ProgressIndicator* progressIndicator,
                       const std::vector<engine::RectTransform*>& loadingTextDots)
        : _progressIndicator(progressIndicator), _loadingTextDots(LoadingTextDots::From(loadingTextDots)) {}

    std::string ContextKey() const override { return "GameLoadingOverlay"; }

protected:
    void ResetFrame() override;
    // Empties the bar, follows the controller's timer and starts the dots.
    void DoBeforeOpening() override;
    // Listens for the end of loading, starts the controller's timer and its wait for the SDK.
    void DoAfterOpening() override;
    // Stops following the timer.
    void DoBeforeClosing() override;
    void OnDestroy() override;

private:
    void OnInitializationProgressUpdated(float progressValue);
    void DoOnGameLoadingCompleted();

    engine::Ref<ProgressIndicator> _progressIndicator;
    LoadingDots _loadingTextDots;
    std::shared_ptr<GameLoadingOverlayParams> _gameLoadingOverlayParams;
    engine::TweenHandle _loadingTextDotsSequence;
    engine::Subscription _onInitializationProgressUpdated;
    engine::Subscription _onGameLoadingCompleted;
};

} // namespace clawline::game
