#pragma once
// The rules of play on the chains, carried out for the chain manager: grabbing a run, releasing toys into a
// chain, packing runs of three or more, pulling a split chain back together, merging chains that touch,
// combos and the win check.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainRules.hpp"

namespace clawline::game {

class ZumaChainBehaviour;
class ZumaSystemManager;

class ZumaChainActions {
public:
    // Works on the chains of `manager`, which owns it.
    explicit ZumaChainActions(ZumaSystemManager& manager) noexcept : _manager(manager) {}
    ZumaChainActions(const ZumaChainActions&) = delete;
    ZumaChainActions& operator=(const ZumaChainActions&) = delete;

    int ComboCount() const noexcept { return _combo.ComboCount(); }

    // Hears the chains' splits and landings while the level runs.
    void Start();
    // Stops hearing them and ends the running actions.
    void Stop();
    // Ends a release at once (its toys land) and stops a pull-back.
    void StopRunningActions();

    // The claw's grab: takes the tapped toy's whole visible run out of its chain (front-most first).
    ToyList GetBallAndItsSameTypeOfAvailableNeighbours(ToyBehaviour& sourceToy);
    // The claw's release: inserts the toys beside the target, in front of it or behind it.
    void AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                       bool releaseInFrontOfTheTargetBall);
    // Joins neighbouring chains that touch (every frame after the chains have followed).
    void CheckForMergingChains();
    // Packs everything and sets the win once no match is possible and nothing is left to spawn.
    void CheckForLevelWinSituation();

private:
    // An insertion has landed: test it for a match.
    void DoAfterBallsInsertedInAChain(const ToyList& placedBalls, ZumaChainBehaviour& chain);
    // A chain lost a run (a grab, or a match when `causedByBlast`): replace it by its two parts.
    void OnAChainBrokenIntoChains(ZumaChainBehaviour& brokenChain, const ToyList& backChainBalls,
                                  const ToyList& frontChainBalls, bool causedByBlast);
    // Makes a chain of one part of a broken chain at `index` (moved on past it); none for no toys.
    ZumaChainBehaviour* InsertBrokenPart(const ToyList& toys, int& index, bool revealAtGap, bool gapAtFront);
    static void RevealFromTheGap(const ToyList& toys, bool gapAtFront);
    // The main chain was broken: its back part stays the main one, else a new empty chain or the chain that
    // now stands at the broken one's place.
    void PassOnTheMainChain(ZumaChainBehaviour* back, int brokenIndex);
    // Packs the run through the toy if it holds at least max(3, ballsCount + 1) toys, else ends the action.
    void CheckForPossibleMergeForBallOnChain(ToyBehaviour& placedToy, int ballsCount,
                                             ZumaChainBehaviour& chain);
    // Finds the toy's run into `ballsFound`; true when it holds at least max(3, minRequiredBallsToMerge).
    bool CheckForMergeOnBall(ToyBehaviour& sourceToy, int minRequiredBallsToMerge, ZumaChainBehaviour& chain,
                             ToyList& ballsFound);
    // Slides the front chain back onto the back chain; equal toys at the junction are tested again.
    void PullChainBackOntoChain(ZumaChainBehaviour& backChain, ZumaChainBehaviour& frontChain);
    engine::Routine PullChainBack(engine::Ref<ToyBehaviour> first, engine::Ref<ToyBehaviour> last);
    // True once the front of the chain holding `pulledToy` has slid back to the start of the belt.
    bool SlidBackToTheProducer(const ToyBehaviour& pulledToy) const;
    // Ends the running action and re-evaluates the speed mode.
    void DoOnAllActionsCompleted();
    void PackAllRemainingToys();
    ZumaChainBehaviour& InsertChainOf(const ToyList& toys, int index);
    void InsertNewEmptyMainChain(int index);

    ZumaSystemManager& _manager;
    engine::Sequence _addToysSequence;
    engine::RoutineHandle _pullChainBackOntoChainRoutine;
    ComboCounter _combo;
    ToyRunTally _runTally;
    engine::Subscription _onBrokenIntoChains;
    engine::Subscription _onBallsInserted;
};

} // namespace clawline::game
