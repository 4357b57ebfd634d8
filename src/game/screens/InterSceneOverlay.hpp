#pragma once
// Covers the switch between the main menu and the gameplay scene: "LOADING" with bouncing dots. Once open
// it closes the current panel and runs the scene switch; it closes when the switch has finished and it has
// been up for at least a second, whichever comes later, and then runs the follow-up (start the level).
#include "engine/core/Event.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/screens/LoadingTextDots.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <memory>
#include <vector>

namespace clawline::game {

class InterSceneOverlay final : public TarqOverlayBase {
public:
    static constexpr double MinimumLoadingTime = 1.0;

    explicit InterSceneOverlay(const std::vector<engine::RectTransform*>& loadingTextDots)
        : _loadingTextDots(LoadingTextDots::From(loadingTextDots)) {}

    std::string ContextKey() const override { return "InterSceneOverlay"; }

protected:
    void ResetFrame() override;
    // Takes the parameters, forgets the last switch and starts the dots.
    void DoBeforeOpening() override;
    // Closes the current panel, runs the scene switch and starts the minimum time.
    void DoAfterOpening() override;
    // Stops the timer and the dots, then runs the follow-up.
    void DoAfterClosing() override;
    void OnDestroy() override;

private:
    void LoadNextScene();
    void OnSceneChanged();
    void StartLoadingTimer();
    engine::Routine LoadingTimer();

    LoadingDots _loadingTextDots;
    std::shared_ptr<InterSceneOverlayParameters> _interSceneOverlayParameters;
    engine::TweenHandle _loadingTextDotsSequence;
    engine::RoutineHandle _loadingTimerRoutine;
    engine::Subscription _onSceneChanged;
    bool _waitingForLoadingCompleted = false; // the minimum time has passed
    bool _sceneLoadingCompleted = false;      // the scene switch has finished
};

} // namespace clawline::game
