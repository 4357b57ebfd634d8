#pragma once
// One chain of toys on the conveyor: the front-most toy moves by the chain's speed and every other toy rides
// one toy length behind the toy in front of it. A grab or a match takes a run of equal toys out and splits
// the chain in two; a chain absorbs the chain in front when they touch; released toys fly from the claw
// onto the belt while the part of the chain in front of them is pushed forward to make room.
#include "engine/core/Event.hpp"
#include "engine/spline/SplinePath.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toychain/ChainId.hpp"
#include "game/toychain/ToyBehaviour.hpp"

namespace clawline::game {

class ZumaChainList;

class ZumaChainBehaviour {
public:
    // How fast the part in front of released toys is pushed forward, in world units per second.
    static constexpr float ChainForwardForAddBallSpeed = 10.f;
    // Released toys fly to this height above the belt's curve before they slide on.
    static constexpr float EntryHeight = 0.9f;

    // A run was taken out of `brokenChain`: the toys behind it and in front of it, and whether a match
    // (rather than a grab) did it. The chain is to be replaced by chains of the two parts.
    static engine::Event<ZumaChainBehaviour&, const ToyList&, const ToyList&, bool>& BrokenIntoChains();
    // Released toys have all landed on `chain`.
    static engine::Event<const ToyList&, ZumaChainBehaviour&>& BallsInserted();

    // Makes a chain of `toys` (front-most first) that `owner` names by `id`; the front toy loses any leader;
    // speed 0, applied. Chains are made by their list (ZumaChainList::Insert).
    ZumaChainBehaviour(ChainId id, const ZumaChainList& owner, ToyList toys);
    ~ZumaChainBehaviour();
    ZumaChainBehaviour(const ZumaChainBehaviour&) = delete;
    ZumaChainBehaviour& operator=(const ZumaChainBehaviour&) = delete;

    ChainId Id() const noexcept { return _id; }
    // The toys, front-most (nearest the grinder) first.
    const ToyList& Toys() const noexcept { return _toys; }
    // The front-most toy, or null for an empty chain.
    ToyBehaviour* FrontMostToy() const noexcept;
    // The behind-most toy, or null for an empty chain.
    ToyBehaviour* BehindMostToy() const noexcept;
    // The number of toys.
    int ChainLength() const noexcept { return static_cast<int>(_toys.size()); }
    // The chain's speed (given to its front-most toy when applied).
    float CurrentSpeed() const noexcept { return _currentSpeed; }

    // After all frame updates: every toy, front to back, takes its place behind its leader.
    void DoLateUpdate();
    // Sets the chain's speed and gives it to the front-most toy.
    void ChangeSpeedTo(float newSpeed);
    // Gives the chain's speed to the front-most toy again.
    void TryUpdateFrontMostToySpeed();
    // Appends a toy behind the behind-most toy (a lone toy takes the chain's speed).
    void AddBall(ToyBehaviour& toy);
    // Takes a toy out of the list; links are left as they are.
    void RemoveBall(ToyBehaviour& toy);
    // The toy's index in the chain, -1 when it is not in it.
    int TryToGetIndexOfBall(const ToyBehaviour& toy) const;
    // Finds the run of visible toys of `sourceToy`'s kind around it (front-most first); false when the toy
    // is not in this chain. Hidden toys end a run.
    bool TryToGetBallAndItsSameTypeOfAvailableNeighbours(const ToyBehaviour& sourceToy,
                                                         ToyList& ballsToReturn) const;
    // Stops the chain, takes the contiguous `run` out and raises BrokenIntoChains with the parts behind and
    // in front of it.
    void BreakChainByTakingBalls(const ToyList& run, bool pullFrontChainOntoBack);
    // Takes the front-most toy off (into the grinder); the next toy keeps the chain moving at that speed.
    void RemoveFrontMostToy();
    // Stops and unlinks every toy and clears the chain.
    void EmptyTheChain();
    // Flies `ballsToRelease` from the claw onto the belt in front of or behind `targetToy`, pushing the part
    // of the chain in front forward; builds the animation into `addToysSequence` (new and empty, kept by
    // the caller, and ended before the chain's list goes) and raises BallsInserted when all toys have landed.
    // `path` is the conveyor's curve.
    void AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                       bool releaseInFrontOfTheTargetBall, engine::Sequence& addToysSequence,
                       engine::SplinePath& path);
    // True while released toys are on their way to the very front of this chain: they have no toy ahead to
    // follow yet, so the chain must not absorb the chain in front until they have landed.
    bool ReceivesToysAtItsFront() const noexcept { return _receivingAtFront; }
    // True while released toys are on their way onto this chain.
    bool ReceivesToys() const noexcept { return _receivingToys; }

private:
    friend class ZumaChainList;

    // What an insertion's callbacks hold: they find the chain again by its id, so a chain dropped while toys
    // are still flying onto it is not touched.
    struct Insertion {
        const ZumaChainList* chains = nullptr;
        ChainId chain;
        int at = 0;             // where the toys go in the chain
        double spacing = 0.0;   // one toy length as a path fraction
        double entry = 0.0;     // the path fraction where the toys come onto the belt
        glm::vec3 entryPoint{}; // the point above it they fly to
        float total = 0.f;      // seconds of the push
        float perToy = 0.f;     // seconds of the push per toy

        ZumaChainBehaviour* Chain() const;
    };

    Insertion PlanInsertion(const ToyBehaviour& targetToy, int count, bool releaseInFrontOfTheTargetBall,
                            const engine::SplinePath& path) const;
    // Pushes the part of the chain in front of the gap forward by `count` toy lengths.
    void PushFrontPart(const Insertion& insertion, int count, engine::Sequence& addToysSequence);
    // The flight of released toy `i` to the entry point and its slide along the belt to its place.
    static engine::Sequence FlightOfToy(const Insertion& insertion, const ToyList& ballsToRelease, int i,
                                        engine::Ref<ToyBehaviour> ahead, engine::SplinePath& path);
    // Every released toy has landed: the toy behind the gap follows the last of them and BallsInserted is
    // raised.
    static void Landed(const Insertion& insertion, engine::Ref<ToyBehaviour> backFront,
                       const ToyList& placed);
    // A released toy has landed: it follows the last of `toysAhead` (the toy ahead of the gap, then the toys
    // released before it, front-most first) and goes in behind the nearest of them on the chain.
    void JoinInsertedToy(ToyBehaviour& toy, const ToyList& toysAhead);
    // Puts the toys of `front` at the head of those of `back`, the chain behind it, into `into` (one of the
    // two) and leaves the other empty; the joined chain keeps the speed the back chain had.
    static void Join(ZumaChainBehaviour& back, ZumaChainBehaviour& front, ZumaChainBehaviour& into);

    ChainId _id;
    const ZumaChainList& _owner;
    ToyList _toys;
    float _currentSpeed = 0.f;
    bool _receivingAtFront = false;
    bool _receivingToys = false;
};

} // namespace clawline::game
