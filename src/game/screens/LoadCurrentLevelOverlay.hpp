#pragma once
// Plays a level again, or the next one, from the result panels: the cut-out closes over the screen, the
// gameplay scene restarts behind the black, the cut-out opens again, and the level starts as the overlay
// closes.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/TarqUIFrameBase.hpp"
#include "game/ui/TransitionManager.hpp"

namespace clawline::game {

class LoadCurrentLevelOverlay final : public TarqOverlayBase {
public:
    static constexpr float TransitionTime = 0.5f;

    explicit LoadCurrentLevelOverlay(TransitionManager* transitionManager)
        : _transitionManager(transitionManager) {}

    std::string ContextKey() const override { return "LoadCurrentLevelOverlay"; }
    // Listens to the transition's ends and has it measure the screen.
    void Initialize() override;

protected:
    // Closes the cut-out.
    void DoAfterOpening() override;

private:
    void OnTransitionInCompleted();
    void LoadNextLevel();
    void OnRestartSceneCompleted();
    void OnTransitionOutCompleted();

    engine::Ref<TransitionManager> _transitionManager;
    engine::Subscription _onTransitionInCompleted;
    engine::Subscription _onTransitionOutCompleted;
    engine::Subscription _onRestartSceneCompleted;
};

} // namespace clawline::game
