/*
 * Advances the toy line frame by frame through two hooks. The update derives toy-length fractions
 * from the path length, slows the line at its mark and only then fills the gap at the producer;
 * the late update runs the chains' own step, then merging, the claw and the end-of-path check.
 * Positions are compared as path fractions, except when spawning, which measures in toy lengths.
 * Path and level must be set before initialisation, and no toy spawns until the level is started.
 * ActionInPlace, shared with the chain actions, holds back the automatic speed changes and the end
 * check.
 */
#include "game/toychain/ZumaSystemManager.hpp"

#include "engine/core/Errors.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"

#include <string>

namespace clawline::game {
namespace {

const ZumaSystemConfiguration& Config() {
    return GameConfiguration::Instance()->ZumaSystemConfiguration();
}

// Within this many toy lengths of the start the main chain runs fast after an action.
constexpr double SpeedUpToyLengths = 5.0;

} // namespace

ZumaSystemManager::ZumaSystemManager() = default;

ZumaSystemManager::~ZumaSystemManager() = default;

void ZumaSystemManager::SetZumaPath(ZumaPathBehaviour& path) {
    _zumaPathBehaviour = &path;
}

ZumaPathBehaviour* ZumaSystemManager::ZumaPath() const noexcept {
    return _zumaPathBehaviour.Get();
}

ClawBehaviour* ZumaSystemManager::Claw() const noexcept {
    return _claw.Get();
}

float ZumaSystemManager::PathLength() const {
    const ZumaPathBehaviour* path = ZumaPath();
    return path ? path->PathLength() : 0.f;
}

// Throws instead of falling back to a default, so a forgotten SetLevel shows up in OnInitialize,
// which calls this before it builds anything.
const LevelSpecification& ZumaSystemManager::Level() const {
    if (!_level) {
        throw engine::InvalidOperationException("The chain manager has no level to play");
    }
    return *_level;
}

void ZumaSystemManager::DoOnLevelStarted() {
    _isInStartedState = true;
}

void ZumaSystemManager::DoOnLevelCompleted() {
    _isInStartedState = false;
}

void ZumaSystemManager::OnInitialize() {
    ZumaPathBehaviour* path = ZumaPath();
    if (!path) {
        throw engine::InvalidOperationException("The chain manager has no conveyor to run");
    }
    const LevelSpecification& level = Level();
    const ConveyorData& conveyor = Config().GetConveyorDataOrDefault(level.ConveyorIndexToUse);
    _thresholdForSlowingChainDown = conveyor.ThresholdForSlowingChainDown;
    path->Initialize(conveyor.PathPoints);

    _ballsToSpawn = level.BallsToSpawn;
    // Needs the spawn list filled and the path initialised, since it reports the list's size less
    // the spawn index to the path.
    UpdateRemainingToys();

    _actions.Start();

    engine::GameObject& claw =
        engine::Instantiate(engine::Resources::Load<engine::Template>(Config().ClawTemplate()));
    _claw = claw.GetComponent<ClawBehaviour>();
    _claw->Initialize();

    // The first chain is empty and becomes the main one before the mode is set, so that the
    // Initial speed below has a chain to reach.
    MakeMainChain(_toyChains.Insert(ToyList{}, 0));

    // The mode starts out as Stopped, so this call gets past the same-mode check and really sets
    // the speed.
    UpdateMainChainSpeedModeTo(ChainSpeedMode::Initial);
    // Built from the same list the toys spawn from: SpawnBall reads one flag per toy without a
    // bounds check, so the buffer must be at least as long as that list.
    _hiddenStatusBuffer = BuildHiddenStatusBuffer(_ballsToSpawn, level.HiddenToyIntervalAsPercentage);
}

void ZumaSystemManager::OnShutdown() {
    _actions.Stop();
}

void ZumaSystemManager::OnDestroy() {
    _actions.StopRunningActions();
}

ToyList ZumaSystemManager::GetBallAndItsSameTypeOfAvailableNeighbours(ToyBehaviour& sourceToy) {
    return _actions.GetBallAndItsSameTypeOfAvailableNeighbours(sourceToy);
}

void ZumaSystemManager::AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                                      bool releaseInFrontOfTheTargetBall) {
    _actions.AddToysOnToys(targetToy, ballsToRelease, releaseInFrontOfTheTargetBall);
}

void ZumaSystemManager::OnUpdate() {
    // Comes before the path check, so dropped chains are released even in a frame without a
    // conveyor.
    _toyChains.ReleaseDropped();
    ZumaPathBehaviour* path = ZumaPath();
    if (!path) {
        return;
    }
    if (path->PathBuildCompleted()) {
        // A toy is one unit of path long. On a path of 50 units a toy length is 1 / 50 = 0.02, and
        // the speed-up mark lies at 5 * 0.02 = 0.1 of the path. Until the path is built both
        // values stay 0.
        InterBallDistanceInPercentage = 1.0 / static_cast<double>(path->PathLength());
        _thresholdForSpeedingChainUp = InterBallDistanceInPercentage * SpeedUpToyLengths;
    }
    if (_isInStartedState) {
        // The line is first put where it slows, then the gap behind it is filled: a slow frame moves the
        // line further than a toy length, so the whole gap is filled, not one toy of it.
        CheckForSlowingChainDown();
        while (CanSpawnBall()) {
            SpawnBall();
        }
        _actions.CheckForLevelWinSituation();
    }
    path->OnUpdate();
    CheckWarningHighlight();
    PaceGrinder(*path);
}

void ZumaSystemManager::OnLateUpdate() {
    ZumaPathBehaviour* path = ZumaPath();
    if (!path) {
        return;
    }
    // The started state is not tested here. The chains step first, so that the merge check and the
    // end check below judge this frame's positions and chains.
    for (const auto& chain : _toyChains.InOrder()) {
        chain->DoLateUpdate();
    }
    _actions.CheckForMergingChains();
    if (ClawBehaviour* claw = Claw()) {
        claw->DoLateUpdate();
    }
    CheckForBallReachedTheEnd();
    path->DoLateUpdate();
}

// An empty main chain takes a toy at once; otherwise its last toy must be at least one toy length
// in. With the last toy at 2.5, toys are spawned at 1.5 and 0.5, and then the loop in OnUpdate
// stops because 0.5 is below 1.0.
bool ZumaSystemManager::CanSpawnBall() const {
    const ZumaChainBehaviour* main = MainChain();
    if (!ThereAreBallsToSpawn() || !main) {
        return false;
    }
    const ToyBehaviour* behindMost = main->BehindMostToy();
    return !behindMost || behindMost->PathPositionInDistance() >= 1.0;
}

// Call only right after CanSpawnBall has returned true: the main chain and the spawn index are
// used unchecked, and the one-length minimum tested there keeps the start fraction from going
// negative. With the last toy at 3.0 on a path of 50, the new one starts at (3 - 1) / 50 = 0.04.
void ZumaSystemManager::SpawnBall() {
    ZumaPathBehaviour& path = *ZumaPath();
    engine::GameObject& object = engine::Instantiate(
        engine::Resources::Load<engine::Template>(Config().ToyTemplate()), &path.transform());
    // Uses the index before it is advanced below, so the first toy is Ball_0.
    object.SetName("Ball_" + std::to_string(_currentBallSpawnIndex));
    ToyBehaviour& toy = *object.GetComponent<ToyBehaviour>();

    // Both indexes advance together, one step per toy, so each toy gets the hidden flag built for
    // its place in the spawn order.
    const ToyId id = _ballsToSpawn[_currentBallSpawnIndex++];
    const bool hidden = _hiddenStatusBuffer[_currentHiddenStatusBufferIndex++];
    ZumaChainBehaviour& main = *MainChain();
    const ToyBehaviour* behindMost = main.BehindMostToy();
    // Exactly one toy length behind the last toy of the chain.
    const double fraction =
        behindMost ? (behindMost->PathPositionInDistance() - 1.0) / static_cast<double>(path.PathLength())
                   : 0.0;
    toy.Initialize(id, path.Path(), fraction, _currentChainSpeedMode, hidden);
    main.AddBall(toy);
    UpdateRemainingToys();
}

void ZumaSystemManager::UpdateRemainingToys() {
    ZumaPath()->UpdateRemainingToys(static_cast<int>(_ballsToSpawn.size() - _currentBallSpawnIndex));
}

float ZumaSystemManager::NormalChainSpeed() const {
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    // If the last level order is 40, a player with 39 passed levels gets the level's own speed,
    // and one with 40 gets the speed of level 40.
    const int lastLevelOrder = levels.LastLevelOrder();
    // Once the campaign has been played through, every level runs at the last level's pace.
    if (PlayerDataController::Instance()->GetPassedLevelCount() < lastLevelOrder) {
        return Level().BaseChainFlowSpeed;
    }
    return levels.GetSpecificationOfLevel(lastLevelOrder).BaseChainFlowSpeed;
}

float ZumaSystemManager::SpeedOfMode(ChainSpeedMode mode) const {
    switch (mode) {
    case ChainSpeedMode::Stopped:
        return 0.f;
    case ChainSpeedMode::Normal:
        return NormalChainSpeed();
    case ChainSpeedMode::Fast:
        return ZumaSystemConfiguration::IncreasedChainFlowSpeed;
    case ChainSpeedMode::Initial:
        return ZumaSystemConfiguration::InitialChainFlowSpeed;
    }
    // Reached only by a value outside the enumerators, such as one cast from a bad integer.
    throw engine::ArgumentOutOfRangeException(
        "Unknown chain speed mode " + std::to_string(static_cast<int>(mode)), "newSpeedMode");
}

// Does nothing when the mode is unchanged, so the conveyor is told only of real changes. The speed
// is looked up before anything is stored: an unknown mode throws and leaves the old mode and speed
// in place.
void ZumaSystemManager::UpdateMainChainSpeedModeTo(ChainSpeedMode newSpeedMode) {
    if (newSpeedMode == _currentChainSpeedMode) {
        return;
    }
    CurrentChainSpeed = SpeedOfMode(newSpeedMode);
    _currentChainSpeedMode = newSpeedMode;
    UpdateMainChainSpeed();
    ZumaPath()->OnSpeedModeUpdated(newSpeedMode, CurrentChainSpeed);
}

void ZumaSystemManager::UpdateMainChainSpeed() {
    if (ZumaChainBehaviour* main = MainChain()) {
        main->ChangeSpeedTo(CurrentChainSpeed);
    }
}

// Keeps the chain's id, not a pointer. MainChain looks it up on each call and may find nothing,
// which is why the speed checks test for null.
void ZumaSystemManager::MakeMainChain(ZumaChainBehaviour& chain) {
    _mainChain = chain.Id();
    UpdateMainChainSpeed();
}

void ZumaSystemManager::CheckForSlowingChainDown() {
    ZumaChainBehaviour* main = MainChain();
    if (ActionInPlace || _currentChainSpeedMode == ChainSpeedMode::Stopped || ToyChains().empty() || !main) {
        return;
    }
    ToyBehaviour* front = main->FrontMostToy();
    if (!front || front->PathPositionInPercentage() <= _thresholdForSlowingChainDown) {
        return;
    }
    // Must be read before the mode switch, which overwrites CurrentChainSpeed. If the line already
    // runs at Normal the two speeds are equal, and no toy is moved back.
    const float rushSpeed = CurrentChainSpeed;
    const double overshoot = front->PathPositionInPercentage() - _thresholdForSlowingChainDown;
    UpdateMainChainSpeedModeTo(ChainSpeedMode::Normal);
    // The line slows where it crosses the mark, not at the end of the frame that crossed it: the rest of
    // that frame runs at the slower speed, so a slow frame rate leaves the line where a fast one would.
    if (rushSpeed > CurrentChainSpeed && rushSpeed > 0.f) {
        // With the mark at 0.50, the front at 0.54, a rush speed of 4 and a normal speed of 1,
        // back is 0.04 * (1 - 1/4) = 0.03, which puts the front at 0.51. Every toy moves by the
        // same amount, so the spacing is kept.
        const double back = overshoot * (1.0 - CurrentChainSpeed / rushSpeed);
        for (const engine::Ref<ToyBehaviour>& toy : main->Toys()) {
            if (ToyBehaviour* t = toy.Get()) {
                t->SetPercentWisePathPosition(t->PathPositionInPercentage() - back);
            }
        }
    }
    if (!_initialPositioningCompleted) {
        // Set before the event is raised and never cleared here, so later slow-downs after a Fast
        // run do not raise it again.
        _initialPositioningCompleted = true;
        LineInitialPositioningCompleted.Raise();
    }
}

// Unlike the slow-down check, this does not leave a Stopped line alone: it sets it running again.
// An empty main chain counts as near the start and gets Fast.
void ZumaSystemManager::CheckForSpeedConveyorUp() {
    const ZumaChainBehaviour* main = MainChain();
    if (ActionInPlace || ToyChains().empty() || !main) {
        return;
    }
    const ToyBehaviour* front = main->FrontMostToy();
    const bool nearTheStart = !front || front->PathPositionInPercentage() < _thresholdForSpeedingChainUp;
    UpdateMainChainSpeedModeTo(nearTheStart ? ChainSpeedMode::Fast : ChainSpeedMode::Normal);
}

void ZumaSystemManager::CheckWarningHighlight() {
    if (ToyChains().empty()) {
        return;
    }
    // The last chain in order is the one nearest the grinder, so its front toy is the furthest
    // along of all.
    ToyBehaviour* front = ToyChains().back()->FrontMostToy();
    if (!front) {
        return;
    }
    const bool active =
        front->PathPositionInPercentage() >= ZumaSystemConfiguration::ToyWarningHighlightPercentage;
    if (active != _warningIsActive) {
        _warningIsActive = active;
        front->ToggleWarning(active);
    }
}

void ZumaSystemManager::PaceGrinder(ZumaPathBehaviour& path) const {
    GrinderBehaviour* grinder = path.Grinder();
    if (!grinder) {
        return;
    }
    // Without a toy the grinder is given 0.0, the same as for a toy at the very start of the path.
    const ToyBehaviour* front = ToyChains().empty() ? nullptr : ToyChains().back()->FrontMostToy();
    grinder->SenseNearestToy(front ? front->PathPositionInPercentage() : 0.0);
}

// The flag set here also blocks this check from then on, so at most one toy is dropped into the
// grinder. During an action the check waits, and a toy past the mark is caught in a later frame.
void ZumaSystemManager::CheckForBallReachedTheEnd() {
    if (ActionInPlace || ABallHasReachedTheEnd || ToyChains().empty()) {
        return;
    }
    ZumaChainBehaviour& last = *ToyChains().back();
    ToyBehaviour* front = last.FrontMostToy();
    if (!front || front->PathPositionInPercentage() <= EndOfLineFraction) {
        return;
    }
    ABallHasReachedTheEnd = true;
    // The toy was fetched before this removal, as the chain's front is no longer this toy
    // afterwards.
    last.RemoveFrontMostToy();
    ZumaPath()->Grinder()->DropToyInside(*front);
}

} // namespace clawline::game
