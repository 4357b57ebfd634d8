#pragma once
// Runs the toy chains of the gameplay scene: builds the conveyor and the claw, feeds the main chain with the
// level's toys from the producer end, sets the main chain's speed mode, flashes the toy nearest the grinder
// and drops the first toy that reaches the end into it. It also carries out every chain action the claw
// starts (ZumaChainActions.cpp): grabs, releases, matches, pull-backs, merges, combos and the win check.
// The level watches its three flags to decide a win or a loss.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "game/economy/ToyId.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/toychain/ChainSpeedMode.hpp"
#include "game/toychain/ZumaChainRules.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace clawline::game {

struct LevelSpecification;
class ClawBehaviour;
class ToyBehaviour;
class ZumaChainBehaviour;
class ZumaPathBehaviour;

// Toys of a chain, a claw or a box, front-most first (the same list the toys declare).
using ToyList = std::vector<engine::Ref<ToyBehaviour>>;

class ZumaSystemManager final : public GameSystemBase<ZumaSystemManager> {
public:
    static constexpr double MaxComboDuration = ComboCounter::MaxComboDuration;
    // A toy past this fraction has reached the grinder.
    static constexpr double EndOfLineFraction = 0.999;
    // How long after each other the hidden toys beside a match are uncovered.
    static constexpr float RevealStepSeconds = 0.05f;

    ZumaSystemManager();
    ~ZumaSystemManager() override;

    // Set once no match is possible any more and every remaining toy has been packed.
    bool WinConditionSatisfied = false;
    // Set once a toy has reached the end of the path; never cleared during the level.
    bool ABallHasReachedTheEnd = false;
    // True while a release of toys and everything that follows from it is in progress.
    bool ActionInPlace = false;
    // One toy length as a path fraction; 0 until the conveyor is built.
    double InterBallDistanceInPercentage = 0.0;
    // The speed of the current mode (the grinder reads it).
    float CurrentChainSpeed = 0.f;

    // Raised once per level when the main chain first slows to its normal speed.
    engine::Event<> LineInitialPositioningCompleted;
    // Raised on every match that continues a combo: where, the combo count, and that it is a combo.
    engine::Event<glm::vec3, int, bool> ComboUpdated;

    // The conveyor this system runs (authored; set before the system initialises).
    void SetZumaPath(ZumaPathBehaviour& path);
    ZumaPathBehaviour* ZumaPath() const noexcept;
    // The conveyor's length in world units (0 before it is built).
    float PathLength() const;
    // The claw made for this level.
    ClawBehaviour* Claw() const noexcept;
    // The chain that spawned toys join (always the one nearest the producer).
    ZumaChainBehaviour* MainChain() const noexcept { return _mainChain; }
    // All chains, from the one nearest the producer to the one nearest the grinder.
    const std::vector<std::unique_ptr<ZumaChainBehaviour>>& ToyChains() const noexcept { return _toyChains; }
    ChainSpeedMode CurrentChainSpeedMode() const noexcept { return _currentChainSpeedMode; }
    // True while toys of the level are still to be spawned.
    bool ThereAreBallsToSpawn() const noexcept { return _currentBallSpawnIndex < _ballsToSpawn.size(); }
    // How many toys of the level the producer has still to spawn.
    std::size_t ToysLeftToSpawn() const noexcept { return _ballsToSpawn.size() - _currentBallSpawnIndex; }
    // Which toys of the level start hidden, in spawn order.
    const std::vector<bool>& HiddenStatusBuffer() const noexcept { return _hiddenStatusBuffer; }
    int ComboCount() const noexcept { return _combo.ComboCount(); }

    // The level has started: spawning, the slow-down check and the win check run.
    void DoOnLevelStarted();
    // The level is over: they stop (the chains keep moving).
    void DoOnLevelCompleted();
    bool IsInStartedState() const noexcept { return _isInStartedState; }

    // Switches the main chain to a speed mode and tells the conveyor; an unknown mode throws.
    void UpdateMainChainSpeedModeTo(ChainSpeedMode newSpeedMode);
    // Gives the main chain the current speed.
    void UpdateMainChainSpeed();
    // After an action: Fast while the main chain's front is within five toys of the start, else Normal.
    void CheckForSpeedConveyorUp();
    // Puts a chain into the list at `index` (0 is nearest the producer).
    void AddChainToBallChains(std::unique_ptr<ZumaChainBehaviour> chain, int index);

    // The claw's grab: takes the tapped toy's whole visible run out of its chain (front-most first).
    ToyList GetBallAndItsSameTypeOfAvailableNeighbours(ToyBehaviour& sourceToy);
    // The claw's release: inserts the toys beside the target, in front of it or behind it.
    void AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                       bool releaseInFrontOfTheTargetBall);
    // An insertion has landed: test it for a match.
    void DoAfterBallsInsertedInAChain(const ToyList& placedBalls, ZumaChainBehaviour& chain);
    // A chain lost a run (a grab, or a match when `causedByBlast`): replace it by its two parts.
    void OnAChainBrokenIntoChains(ZumaChainBehaviour& brokenChain, const ToyList& backChainBalls,
                                  const ToyList& frontChainBalls, bool causedByBlast);
    // Packs the run through the toy if it holds at least max(3, ballsCount + 1) toys, else ends the action.
    void CheckForPossibleMergeForBallOnChain(ToyBehaviour& placedToy, int ballsCount,
                                             ZumaChainBehaviour& chain);
    // Finds the toy's run into `ballsFound`; true when it holds at least max(3, minRequiredBallsToMerge).
    bool CheckForMergeOnBall(ToyBehaviour& sourceToy, int minRequiredBallsToMerge, ZumaChainBehaviour& chain,
                             ToyList& ballsFound);
    // Slides the front chain back onto the back chain; equal toys at the junction are tested again.
    void PullChainBackOntoChain(ZumaChainBehaviour& backChain, ZumaChainBehaviour& frontChain);
    // Joins neighbouring chains that touch (every frame after the chains have followed).
    void CheckForMergingChains();
    // Packs everything and sets the win once no match is possible and nothing is left to spawn.
    void CheckForLevelWinSituation();
    // Ends the running action and re-evaluates the speed mode.
    void DoOnAllActionsCompleted();

    void OnUpdate() override;
    void OnLateUpdate() override;

protected:
    void OnInitialize() override;
    void OnShutdown() override;
    void OnDestroy() override;

private:
    const LevelSpecification& Level() const;
    bool CanSpawnBall() const;
    void SpawnBall();
    float SpeedOfMode(ChainSpeedMode mode) const;
    float NormalChainSpeed() const;
    void CheckForSlowingChainDown();
    void CheckWarningHighlight();
    void CheckForBallReachedTheEnd();
    void UpdateRemainingToys();
    int IndexOfChain(const ZumaChainBehaviour& chain) const;
    ZumaChainBehaviour* ChainHolding(const ToyBehaviour& toy) const;
    void MakeMainChain(ZumaChainBehaviour& chain);
    void InsertNewEmptyMainChain(int index);
    ZumaChainBehaviour& InsertChainOf(const ToyList& toys, int index);
    void StopRunningActions();
    engine::Routine PullChainBack(engine::Ref<ToyBehaviour> first, engine::Ref<ToyBehaviour> last);
    void PackAllRemainingToys();

    engine::Ref<ZumaPathBehaviour> _zumaPathBehaviour;
    engine::Ref<ClawBehaviour> _claw;
    std::vector<std::unique_ptr<ZumaChainBehaviour>> _toyChains;
    // Chains replaced during this frame: a chain raises its split from inside its own call, so it must
    // outlive the handler; they go at the start of the next frame.
    std::vector<std::unique_ptr<ZumaChainBehaviour>> _droppedChains;
    ZumaChainBehaviour* _mainChain = nullptr; // owned by _toyChains
    double _thresholdForSpeedingChainUp = 0.0;
    double _thresholdForSlowingChainDown = 0.0;
    ChainSpeedMode _currentChainSpeedMode = ChainSpeedMode::Stopped;
    std::vector<ToyId> _ballsToSpawn;
    std::size_t _currentBallSpawnIndex = 0;
    std::vector<bool> _hiddenStatusBuffer;
    std::size_t _currentHiddenStatusBufferIndex = 0;
    bool _isInStartedState = false;
    bool _warningIsActive = false;
    bool _initialPositioningCompleted = false;
    engine::Sequence _addToysSequence;
    engine::RoutineHandle _pullChainBackOntoChainRoutine;
    ComboCounter _combo;
    ToyRunTally _runTally;
    engine::Subscription _onBrokenIntoChains;
    engine::Subscription _onBallsInserted;
};

} // namespace clawline::game
