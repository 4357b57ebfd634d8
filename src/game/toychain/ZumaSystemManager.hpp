#pragma once
// Runs the toy chains of the gameplay scene: builds the conveyor and the claw, feeds the main chain with the
// level's toys from the producer end, sets the main chain's speed mode, flashes the toy nearest the grinder
// and drops the first toy that reaches the end into it. It owns the chains (ZumaChainList) and hands every
// chain action the claw starts to its ZumaChainActions: grabs, releases, matches, pull-backs, merges, combos
// and the win check. The level watches its three flags to decide a win or a loss.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/economy/LevelSpecification.hpp"
#include "game/economy/ToyId.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/toychain/ChainSpeedMode.hpp"
#include "game/toychain/ZumaChainActions.hpp"
#include "game/toychain/ZumaChainList.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace clawline::game {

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
    // Raised with every run of toys taken off the conveyor to be boxed (a match, or the rest at the win).
    engine::Event<const ToyList&> ToysTakenForBox;

    // The conveyor this system runs (authored; set before the system initialises).
    void SetZumaPath(ZumaPathBehaviour& path);
    ZumaPathBehaviour* ZumaPath() const noexcept;
    // The record of the level this chain plays (handed over before the system initialises).
    void SetLevel(const LevelSpecification& level) { _level = level; }
    // The conveyor's length in world units (0 before it is built).
    float PathLength() const;
    // The claw made for this level.
    ClawBehaviour* Claw() const noexcept;
    // The chain that spawned toys join (always the one nearest the producer).
    ZumaChainBehaviour* MainChain() const noexcept { return _toyChains.Find(_mainChain); }
    // All chains, from the one nearest the producer to the one nearest the grinder.
    const std::vector<std::unique_ptr<ZumaChainBehaviour>>& ToyChains() const noexcept {
        return _toyChains.InOrder();
    }
    ChainSpeedMode CurrentChainSpeedMode() const noexcept { return _currentChainSpeedMode; }
    // True while toys of the level are still to be spawned.
    bool ThereAreBallsToSpawn() const noexcept { return _currentBallSpawnIndex < _ballsToSpawn.size(); }
    // How many toys of the level the producer has still to spawn.
    std::size_t ToysLeftToSpawn() const noexcept { return _ballsToSpawn.size() - _currentBallSpawnIndex; }
    // Which toys of the level start hidden, in spawn order.
    const std::vector<bool>& HiddenStatusBuffer() const noexcept { return _hiddenStatusBuffer; }
    int ComboCount() const noexcept { return _actions.ComboCount(); }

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

    // The claw's grab: takes the tapped toy's whole visible run out of its chain (front-most first).
    ToyList GetBallAndItsSameTypeOfAvailableNeighbours(ToyBehaviour& sourceToy);
    // Whether one of the chains holds the toy.
    bool AChainHolds(const ToyBehaviour& toy) const { return _toyChains.Holding(toy) != nullptr; }
    // The claw's release: inserts the toys beside the target, in front of it or behind it.
    void AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                       bool releaseInFrontOfTheTargetBall);

    void OnUpdate() override;
    void OnLateUpdate() override;

protected:
    void OnInitialize() override;
    void OnShutdown() override;
    void OnDestroy() override;

private:
    // The rules of play work on the chains and the main chain.
    friend class ZumaChainActions;

    const LevelSpecification& Level() const;
    bool CanSpawnBall() const;
    void SpawnBall();
    float SpeedOfMode(ChainSpeedMode mode) const;
    float NormalChainSpeed() const;
    void CheckForSlowingChainDown();
    void CheckWarningHighlight();
    // The grinder's rollers quicken as the toy nearest them comes on.
    void PaceGrinder(ZumaPathBehaviour& path) const;
    void CheckForBallReachedTheEnd();
    void UpdateRemainingToys();
    // Makes the chain the main one and gives it the current speed.
    void MakeMainChain(ZumaChainBehaviour& chain);

    engine::Ref<ZumaPathBehaviour> _zumaPathBehaviour;
    std::optional<LevelSpecification> _level;
    engine::Ref<ClawBehaviour> _claw;
    ZumaChainList _toyChains;
    ChainId _mainChain;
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
    ZumaChainActions _actions{*this};
};

} // namespace clawline::game
