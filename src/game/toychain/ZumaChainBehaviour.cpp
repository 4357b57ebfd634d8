/*
 * Keeps the toys of one chain in line order, index 0 being the front-most. Only that toy is given
 * the chain's speed; the others each follow the toy ahead, so list order and follow links must be
 * changed together. Taking a run out splits the chain and raises BrokenIntoChains, whose listener
 * puts new chains in its place. Releasing toys into the chain plans a gap, pushes the part ahead
 * forward, flies the toys in and raises BallsInserted once all have landed. The delayed steps find
 * the chain again by its id, since it may be gone by then.
 */
#include "game/toychain/ZumaChainBehaviour.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "game/services/HapticController.hpp"
#include "game/toychain/ZumaChainList.hpp"

#include <algorithm>

namespace clawline::game {

// The events of the running world's chains; each world has its own.
namespace {
struct ZumaChainBehaviourEvents {
    engine::Event<ZumaChainBehaviour&, const ToyList&, const ToyList&, bool> BrokenIntoChains;
    engine::Event<const ToyList&, ZumaChainBehaviour&> BallsInserted;
};
} // namespace

// The events are static, so one subscription hears all chains of the current world; the chain
// concerned comes as an argument.
engine::Event<ZumaChainBehaviour&, const ToyList&, const ToyList&, bool>&
ZumaChainBehaviour::BrokenIntoChains() {
    return engine::World::Current().Context<ZumaChainBehaviourEvents>().BrokenIntoChains;
}
engine::Event<const ToyList&, ZumaChainBehaviour&>& ZumaChainBehaviour::BallsInserted() {
    return engine::World::Current().Context<ZumaChainBehaviourEvents>().BallsInserted;
}

ZumaChainBehaviour::ZumaChainBehaviour(ChainId id, const ZumaChainList& owner, ToyList toys)
    : _id(id), _owner(owner), _toys(std::move(toys)) {
    // The front toy of a broken chain's back part still follows a toy that was taken out, so its
    // link is cut here. The links between the other toys are kept as they come.
    if (ToyBehaviour* front = FrontMostToy()) {
        front->SetToyToFollow(nullptr);
    }
    ChangeSpeedTo(0.f);
}

ZumaChainBehaviour::~ZumaChainBehaviour() = default;

ToyBehaviour* ZumaChainBehaviour::FrontMostToy() const noexcept {
    return _toys.empty() ? nullptr : _toys.front().Get();
}

ToyBehaviour* ZumaChainBehaviour::BehindMostToy() const noexcept {
    return _toys.empty() ? nullptr : _toys.back().Get();
}

void ZumaChainBehaviour::DoLateUpdate() {
    // Front to back, so that every toy uses its leader's place of this frame.
    for (const engine::Ref<ToyBehaviour>& toy : _toys) {
        if (ToyBehaviour* t = toy.Get()) {
            t->DoLateUpdate();
        }
    }
}

void ZumaChainBehaviour::ChangeSpeedTo(float newSpeed) {
    // The speed is stored even when the chain is empty; AddBall hands it to the first toy that
    // arrives.
    _currentSpeed = newSpeed;
    TryUpdateFrontMostToySpeed();
}

void ZumaChainBehaviour::TryUpdateFrontMostToySpeed() {
    if (ToyBehaviour* front = FrontMostToy()) {
        front->DoOnChainSpeedUpdated(_currentSpeed);
    }
}

void ZumaChainBehaviour::AddBall(ToyBehaviour& toy) {
    // The leader is read before the toy is appended; afterwards the behind-most toy would be the
    // new toy itself.
    if (ToyBehaviour* behind = BehindMostToy()) {
        toy.SetToyToFollow(behind);
    }
    _toys.emplace_back(toy);
    if (_toys.size() == 1) {
        TryUpdateFrontMostToySpeed();
    }
}

void ZumaChainBehaviour::RemoveBall(ToyBehaviour& toy) {
    // Only the list changes: follow links and the front toy's speed are left to the caller.
    std::erase_if(_toys, [&toy](const engine::Ref<ToyBehaviour>& t) { return t.Get() == &toy; });
}

int ZumaChainBehaviour::TryToGetIndexOfBall(const ToyBehaviour& toy) const {
    for (std::size_t i = 0; i < _toys.size(); ++i) {
        if (_toys[i].Get() == &toy) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ZumaChainBehaviour::TryToGetBallAndItsSameTypeOfAvailableNeighbours(const ToyBehaviour& sourceToy,
                                                                         ToyList& ballsToReturn) const {
    // Cleared before the search, so a toy of another chain yields an empty run. The merge check
    // relies on this, as it looks only at the run's size.
    ballsToReturn.clear();
    const int index = TryToGetIndexOfBall(sourceToy);
    if (index < 0) {
        return false;
    }
    const auto joinsRun = [this, &sourceToy](int i) {
        const ToyBehaviour* toy = _toys[static_cast<std::size_t>(i)].Get();
        return toy && toy->Id() == sourceToy.Id() && !toy->IsHidden();
    };
    // The source belongs to its run whatever its own flags; the run grows outward from it both ways.
    int first = index;
    while (first - 1 >= 0 && joinsRun(first - 1)) {
        --first;
    }
    int last = index;
    while (last + 1 < ChainLength() && joinsRun(last + 1)) {
        ++last;
    }
    // With kinds A B B B A and the source at index 2, first becomes 1 and last 3, so the three Bs
    // are copied, front-most first.
    ballsToReturn.assign(_toys.begin() + first, _toys.begin() + last + 1);
    return true;
}

// The run must be non-empty, unbroken, front-most first and wholly in this chain. Stopping comes
// first, while the front toy is still in the list, so it stands still even if it belongs to the
// run.
void ZumaChainBehaviour::BreakChainByTakingBalls(const ToyList& run, bool pullFrontChainOntoBack) {
    ChangeSpeedTo(0.f);
    const int behindMostOfRun = TryToGetIndexOfBall(*run.back());
    const int frontMostOfRun = TryToGetIndexOfBall(*run.front());
    // Both parts are copied before the removal shifts the indices. In a chain of seven with the
    // run at 2 to 4, the back part is 5 and 6 and the front part 0 and 1.
    ToyList back(_toys.begin() + behindMostOfRun + 1, _toys.end());
    ToyList front(_toys.begin(), _toys.begin() + frontMostOfRun);
    for (const engine::Ref<ToyBehaviour>& toy : run) {
        if (ToyBehaviour* t = toy.Get()) {
            RemoveBall(*t);
        }
    }
    // The chain manager replaces this chain by chains of the two parts; nothing here is touched after.
    BrokenIntoChains().Raise(*this, back, front, pullFrontChainOntoBack);
}

void ZumaChainBehaviour::RemoveFrontMostToy() {
    ToyBehaviour* oldFront = FrontMostToy();
    if (!oldFront) {
        return;
    }
    // Read before the stop, which would otherwise erase the speed the new front toy has to
    // inherit. The stop must also precede the erase, because ChangeSpeedTo reaches only the toy
    // that is in front at that moment.
    const float speed = oldFront->FollowSpeed();
    ChangeSpeedTo(0.f);
    _toys.erase(_toys.begin());
    if (ToyBehaviour* newFront = FrontMostToy()) {
        newFront->SetToyToFollow(nullptr);
        ChangeSpeedTo(speed);
    }
}

void ZumaChainBehaviour::EmptyTheChain() {
    ChangeSpeedTo(0.f);
    for (const engine::Ref<ToyBehaviour>& toy : _toys) {
        if (ToyBehaviour* t = toy.Get()) {
            t->SetToyToFollow(nullptr);
        }
    }
    _toys.clear();
}

void ZumaChainBehaviour::Join(ZumaChainBehaviour& back, ZumaChainBehaviour& front, ZumaChainBehaviour& into) {
    // Neither chain may be empty. The joined chain goes on at the speed of the back chain's front
    // toy, so a front chain that was being pulled back stops moving at its own speed.
    ToyBehaviour& backFront = *back.FrontMostToy();
    const float speed = backFront.FollowSpeed();
    // This link is also the sign PullChainBack waits for to know that the two chains have met.
    backFront.SetToyToFollow(front.BehindMostToy());
    // The front chain's toys keep the low indices: three in front and two behind put the back
    // chain's first toy at index 3. The list is built apart from all three chains, so `into` may
    // be one of the two joined.
    ToyList toys = std::move(front._toys);
    toys.insert(toys.end(), back._toys.begin(), back._toys.end());
    back._toys.clear();
    front._toys.clear();
    into._toys = std::move(toys);
    into.ChangeSpeedTo(speed);
}

ZumaChainBehaviour* ZumaChainBehaviour::Insertion::Chain() const {
    // Looked up anew on each call, because the chain may be merged or replaced while toys are in
    // flight; callers must handle null.
    return chains->Find(chain);
}

ZumaChainBehaviour::Insertion ZumaChainBehaviour::PlanInsertion(const ToyBehaviour& targetToy, int count,
                                                                bool releaseInFrontOfTheTargetBall,
                                                                const engine::SplinePath& path) const {
    Insertion insertion;
    insertion.chains = &_owner;
    insertion.chain = _id;
    // The target must be in this chain, and `count` at least 1 because the time is divided by it.
    const int target = TryToGetIndexOfBall(targetToy);
    // For a target at index 2, a release in front goes in at 2 and moves the target back in the
    // list; a release behind goes in at 3.
    insertion.at = releaseInFrontOfTheTargetBall ? target : target + 1;
    insertion.spacing = targetToy.InterBallDistanceInPercentage();
    // Behind the target, the toys enter at the target's own place, which the push vacates. In
    // front of it they enter one toy length further on, where the next toy stands if the line is
    // closed.
    insertion.entry =
        targetToy.PathPositionInPercentage() + (releaseInFrontOfTheTargetBall ? insertion.spacing : 0.0);
    insertion.entryPoint = path.PositionAt(insertion.entry) + glm::vec3(0.f, EntryHeight, 0.f);
    // The time to push the chain in front forward by `count` toy lengths.
    const double pathLength = path.Length();
    // Spacing is a fraction of the path, so the speed is divided by the path length to match. With
    // spacing 0.01, three toys, speed 5 and a path of 100, that is 0.03 / 0.05 = 0.6 s, or 0.2 s
    // per toy.
    insertion.total =
        static_cast<float>(insertion.spacing * count / (ChainForwardForAddBallSpeed / pathLength));
    insertion.perToy = insertion.total / static_cast<float>(count);
    return insertion;
}

void ZumaChainBehaviour::AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                                       bool releaseInFrontOfTheTargetBall, engine::Sequence& addToysSequence,
                                       engine::SplinePath& path) {
    const int count = static_cast<int>(ballsToRelease.size());
    const Insertion insertion = PlanInsertion(targetToy, count, releaseInFrontOfTheTargetBall, path);
    // Both neighbours of the gap are taken now, before landing toys shift the indices. Either may
    // be null: no toy behind the gap at the end of the chain, none ahead at index 0.
    const engine::Ref<ToyBehaviour> backFront = insertion.at < ChainLength() ? _toys[insertion.at] : nullptr;
    const engine::Ref<ToyBehaviour> ahead = insertion.at >= 1 ? _toys[insertion.at - 1] : nullptr;
    if (ToyBehaviour* back = backFront.Get()) {
        // Unlinked so the back part is not drawn along when the front part is pushed; Landed links
        // it again.
        back->SetToyToFollow(nullptr);
    }
    _receivingAtFront = insertion.at == 0;
    _receivingToys = true;
    // At index 0 there is nothing ahead to push, and the released toys slide into free space.
    if (insertion.at != 0) {
        PushFrontPart(insertion, count, addToysSequence);
    }
    for (int i = 0; i < count; ++i) {
        // Starts are staggered but the ends coincide. With three toys at 0.2 s each, the flights
        // start at 0, 0.2 and 0.4 s and last 0.6, 0.4 and 0.2 s, so all end with the push at 0.6
        // s.
        addToysSequence.Insert(insertion.perToy * static_cast<float>(i),
                               FlightOfToy(insertion, ballsToRelease, i, ahead, path));
    }
    // The captures are copies because this runs long after the method has returned.
    addToysSequence.OnComplete(
        [insertion, backFront, placed = ballsToRelease] { Landed(insertion, backFront, placed); });
    addToysSequence.Play();
}

void ZumaChainBehaviour::PushFrontPart(const Insertion& insertion, int count,
                                       engine::Sequence& addToysSequence) {
    // Toys move before the animations of a frame are played, so the push starts now: it then covers every
    // frame of the timing animation, and the front part ends exactly `count` toy lengths further on.
    ChangeSpeedTo(ChainForwardForAddBallSpeed);
    const engine::Ref<ToyBehaviour> pushed = _toys.front();
    // A front toy at 0.40 with spacing 0.01 and three released toys must end at 0.43.
    const double pushedTo = pushed->PathPositionInPercentage() + insertion.spacing * count;
    addToysSequence.Append(engine::Tween::Value(0.f, 1.f, insertion.total, nullptr)
                               .SetEase(engine::Ease::Linear)
                               .OnComplete([insertion, pushed, pushedTo] {
                                   // The tween animates no value and serves only as a timer for
                                   // the end of the push.
                                   ZumaChainBehaviour* chain = insertion.Chain();
                                   if (!chain) {
                                       return;
                                   }
                                   chain->ChangeSpeedTo(0.f);
                                   // Frames of another length than the push's may over- or undershoot.
                                   if (ToyBehaviour* front = pushed.Get();
                                       front && front == chain->FrontMostToy()) {
                                       front->SetPercentWisePathPosition(pushedTo);
                                   }
                               }));
}

engine::Sequence ZumaChainBehaviour::FlightOfToy(const Insertion& insertion, const ToyList& ballsToRelease,
                                                 int i, engine::Ref<ToyBehaviour> ahead,
                                                 engine::SplinePath& path) {
    const int count = static_cast<int>(ballsToRelease.size());
    const engine::Ref<ToyBehaviour> toyRef = ballsToRelease[static_cast<std::size_t>(i)];
    ToyBehaviour& toy = *toyRef;
    // Until JoinInsertedToy puts it in the list, this chain's late update does not reach the toy,
    // so the flight alone places it.
    toy.SetIsBeingAdded(true);
    toy.transform().SetParent(&path.transform(), true);
    // The toys it goes in behind, nearest last: the toy ahead of the gap and the released toys before it.
    ToyList toysAhead;
    if (ahead) {
        toysAhead.push_back(ahead);
    }
    // For the third released toy the list is the toy ahead of the gap, then the first and second
    // released toys; the last entry is the one it will follow.
    toysAhead.insert(toysAhead.end(), ballsToRelease.begin(), ballsToRelease.begin() + i);
    // Of three toys the first slides two toy lengths past the entry, the second one and the third
    // none. The front part has moved three, so the line closes without a gap.
    const int slide = count - 1 - i;
    const double slideSpan = insertion.spacing * slide;
    const double entry = insertion.entry;

    engine::Sequence flight = engine::Tweens::Sequence();
    flight
        .Append(engine::Tween::Move(toy, insertion.entryPoint, insertion.perToy)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([toyRef, entry] {
                        // The toy is held by reference and checked at each step, since it may be
                        // gone before its flight ends.
                        if (ToyBehaviour* t = toyRef.Get()) {
                            t->SetPercentWisePathPosition(entry);
                        }
                    }))
        .Append(engine::Tween::Value(0.f, 1.f, insertion.perToy * static_cast<float>(slide),
                                     [toyRef, entry, slideSpan](float along) {
                                         if (ToyBehaviour* t = toyRef.Get()) {
                                             t->SetPercentWisePathPosition(entry + slideSpan * along);
                                         }
                                     })
                    .SetEase(engine::Ease::Linear))
        .OnComplete([insertion, toyRef, toysAhead = std::move(toysAhead)] {
            ZumaChainBehaviour* chain = insertion.Chain();
            if (ToyBehaviour* t = toyRef.Get(); chain && t) {
                chain->JoinInsertedToy(*t, toysAhead);
            }
        });
    return flight;
}

void ZumaChainBehaviour::Landed(const Insertion& insertion, engine::Ref<ToyBehaviour> backFront,
                                const ToyList& placed) {
    ZumaChainBehaviour* chain = insertion.Chain();
    if (!chain) {
        return;
    }
    // Flags and the back part's link are settled before the event, so listeners see a whole line.
    chain->_receivingAtFront = false;
    chain->_receivingToys = false;
    if (ToyBehaviour* back = backFront.Get(); back && !placed.empty()) {
        back->SetToyToFollow(placed.back().Get());
    }
    // Raised last: a listener that finds a match breaks this chain, and it may then be replaced.
    BallsInserted().Raise(placed, *chain);
}

void ZumaChainBehaviour::JoinInsertedToy(ToyBehaviour& toy, const ToyList& toysAhead) {
    ToyBehaviour* leaderToBe = toysAhead.empty() ? nullptr : toysAhead.back().Get();
    // The flights of one release end together, give or take a rounding, so a toy may land a frame before
    // the toy it follows: it goes in behind the nearest toy ahead of it that is on the chain already, and
    // the list keeps the order of the line whatever order the toys land in.
    int at = 0;
    // Say the toy ahead of the gap is at index 4 and the second released toy lands first: it goes
    // in at 5. The first then also finds index 4, goes in at 5 and moves the second to 6. With no
    // toy ahead on the chain, the place is 0.
    for (auto it = toysAhead.rbegin(); it != toysAhead.rend(); ++it) {
        if (const int index = *it ? TryToGetIndexOfBall(**it) : -1; index >= 0) {
            at = index + 1;
            break;
        }
    }
    _toys.insert(_toys.begin() + at, engine::Ref<ToyBehaviour>(toy));
    // The link goes to the intended leader even if that toy has not landed yet, so no relinking is
    // needed when it does.
    toy.SetToyToFollow(leaderToBe);
    // A toy that came behind the leader while this one flew (a new toy from the producer, a chain that caught
    // up) rides behind the landed toy now; otherwise two toys share one place and the line comes apart.
    if (ToyBehaviour* next = at + 1 < ChainLength() ? _toys[static_cast<std::size_t>(at + 1)].Get() : nullptr;
        leaderToBe && next && next->ToyToFollow() == leaderToBe) {
        next->SetToyToFollow(&toy);
    }
    toy.DoOnJoinChain();
    if (HapticController* haptics = HapticController::Instance()) {
        haptics->PlayLightHaptic();
    }
}

} // namespace clawline::game
