#pragma once
// Runs the toy chains of the gameplay scene. The level watches its three flags to decide a win or a loss.
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class ZumaSystemManager final : public GameSystemBase<ZumaSystemManager> {
public:
    // Set once no match is possible any more and every remaining toy has been packed.
    bool WinConditionSatisfied = false;
    // Set once a toy has reached the end of the path; never cleared during the level.
    bool ABallHasReachedTheEnd = false;
    // True while a release of toys and everything that follows from it is in progress.
    bool ActionInPlace = false;
    // One toy length as a path fraction (1 / the conveyor's length); 0 until the conveyor is built.
    double InterBallDistanceInPercentage = 0.0;
    // The speed of the main chain's current speed mode.
    float CurrentChainSpeed = 0.f;

    // The level has started: the chain starts moving.
    void DoOnLevelStarted();
    // The level is over: the chain stops.
    void DoOnLevelCompleted();
    bool IsInStartedState() const noexcept { return _isInStartedState; }

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    bool _isInStartedState = false;
};

} // namespace clawline::game
