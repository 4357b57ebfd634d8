// The rules of play on the chains: grabbing a run, releasing toys into a chain, packing runs of three or
// more, pulling a split chain back together, merging chains that touch, combos and the win check.
#include "engine/core/Errors.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/SoundManager.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

void PlaySound(const SoundConfiguration::Clip& (SoundConfiguration::*clip)() const,
               SoundEffectPitchMode mode) {
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        sound->PlaySoundEffectOnce((GameConfiguration::Instance()->SoundConfiguration().*clip)(), mode);
    }
}

// Packed toys leave the chain for the box on the dispenser.
void PutToysInBox(const ToyList& toys) {
    BoxingSystemManager* boxes = BoxingSystemManager::Instance();
    if (!boxes) {
        throw engine::InvalidOperationException("There is no box to pack the toys into");
    }
    boxes->PutToysInBox(toys);
}

} // namespace

ToyList ZumaSystemManager::GetBallAndItsSameTypeOfAvailableNeighbours(ToyBehaviour& sourceToy) {
    for (const auto& chain : _toyChains) {
        ToyList run;
        if (chain->TryToGetBallAndItsSameTypeOfAvailableNeighbours(sourceToy, run)) {
            chain->BreakChainByTakingBalls(run, false);
            return run;
        }
    }
    throw engine::InvalidOperationException(
        "A ball that is not in any chain is trying to get its neighbours.");
}

void ZumaSystemManager::AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                                      bool releaseInFrontOfTheTargetBall) {
    ActionInPlace = true;
    ZumaChainBehaviour* chain = ChainHolding(targetToy);
    if (!chain) {
        throw engine::InvalidOperationException(
            "Trying to release balls on a ball that is not a part of any chain.");
    }
    _addToysSequence.Kill(true);
    _addToysSequence = engine::Tweens::Sequence().Link(gameObject());
    UpdateMainChainSpeedModeTo(ChainSpeedMode::Stopped);
    chain->AddToysOnToys(targetToy, ballsToRelease, releaseInFrontOfTheTargetBall, _addToysSequence,
                         ZumaPath()->Path());
}

void ZumaSystemManager::DoAfterBallsInsertedInAChain(const ToyList& placedBalls, ZumaChainBehaviour& chain) {
    if (placedBalls.empty()) {
        DoOnAllActionsCompleted();
        return;
    }
    CheckForPossibleMergeForBallOnChain(*placedBalls.front(), static_cast<int>(placedBalls.size()), chain);
}

bool ZumaSystemManager::CheckForMergeOnBall(ToyBehaviour& sourceToy, int minRequiredBallsToMerge,
                                            ZumaChainBehaviour& chain, ToyList& ballsFound) {
    chain.TryToGetBallAndItsSameTypeOfAvailableNeighbours(sourceToy, ballsFound);
    const int needed =
        std::max(ZumaSystemConfiguration::MinimumBallsRequiredForMerge, minRequiredBallsToMerge);
    return static_cast<int>(ballsFound.size()) >= needed;
}

void ZumaSystemManager::CheckForPossibleMergeForBallOnChain(ToyBehaviour& placedToy, int ballsCount,
                                                            ZumaChainBehaviour& chain) {
    // One more than the released toys: at least one toy that was already on the chain has to join them.
    ToyList run;
    if (!CheckForMergeOnBall(placedToy, ballsCount + 1, chain, run)) {
        DoOnAllActionsCompleted();
        return;
    }
    const int combo = _combo.RegisterMatch(engine::Time::GameTime());
    if (combo > 1) {
        ComboUpdated.Raise(placedToy.transform().Position(), combo, true);
        PlaySound(&SoundConfiguration::ComboSound, SoundEffectPitchMode::Randomized);
    }
    PlaySound(&SoundConfiguration::MergeParticleSound, SoundEffectPitchMode::Default);
    chain.BreakChainByTakingBalls(run, true);
    PutToysInBox(run);
}

int ZumaSystemManager::IndexOfChain(const ZumaChainBehaviour& chain) const {
    for (std::size_t i = 0; i < _toyChains.size(); ++i) {
        if (_toyChains[i].get() == &chain) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ZumaChainBehaviour* ZumaSystemManager::ChainHolding(const ToyBehaviour& toy) const {
    for (const auto& chain : _toyChains) {
        if (chain->TryToGetIndexOfBall(toy) >= 0) {
            return chain.get();
        }
    }
    return nullptr;
}

void ZumaSystemManager::MakeMainChain(ZumaChainBehaviour& chain) {
    _mainChain = &chain;
    UpdateMainChainSpeed();
}

ZumaChainBehaviour& ZumaSystemManager::InsertChainOf(const ToyList& toys, int index) {
    auto chain = std::make_unique<ZumaChainBehaviour>(toys);
    ZumaChainBehaviour& made = *chain;
    AddChainToBallChains(std::move(chain), index);
    return made;
}

void ZumaSystemManager::InsertNewEmptyMainChain(int index) {
    MakeMainChain(InsertChainOf(ToyList{}, index));
}

void ZumaSystemManager::OnAChainBrokenIntoChains(ZumaChainBehaviour& brokenChain,
                                                 const ToyList& backChainBalls,
                                                 const ToyList& frontChainBalls, bool causedByBlast) {
    const bool wasMain = &brokenChain == _mainChain;
    int index = IndexOfChain(brokenChain);
    const int brokenIndex = index;
    _droppedChains.push_back(std::move(_toyChains[static_cast<std::size_t>(index)]));
    _toyChains.erase(_toyChains.begin() + index);
    if (wasMain) {
        _mainChain = nullptr;
    }

    ZumaChainBehaviour* back = nullptr;
    if (!backChainBalls.empty()) {
        back = &InsertChainOf(backChainBalls, index++);
        // The hidden toys touching the match are uncovered one after another, from the junction outward.
        for (std::size_t k = 0; causedByBlast && k < back->Toys().size() && back->Toys()[k]->IsHidden();
             ++k) {
            back->Toys()[k]->Reveal(static_cast<float>(k) * RevealStepSeconds);
        }
    }
    ZumaChainBehaviour* front = nullptr;
    if (!frontChainBalls.empty()) {
        front = &InsertChainOf(frontChainBalls, index++);
        const ToyList& toys = front->Toys();
        const std::size_t count = toys.size();
        for (std::size_t k = 0; causedByBlast && k < count && toys[count - 1 - k]->IsHidden(); ++k) {
            toys[count - 1 - k]->Reveal(static_cast<float>(k) * RevealStepSeconds);
        }
    }

    if (back && front) {
        if (wasMain) {
            MakeMainChain(*back);
        }
        if (causedByBlast) {
            PullChainBackOntoChain(*back, *front);
        }
        return;
    }
    if (back) {
        if (wasMain) {
            MakeMainChain(*back);
        }
    } else if (front) {
        if (wasMain) {
            if (ThereAreBallsToSpawn()) {
                InsertNewEmptyMainChain(IndexOfChain(*front));
            } else {
                MakeMainChain(*front);
            }
        }
    } else if (wasMain) {
        InsertNewEmptyMainChain(brokenIndex);
    }
    DoOnAllActionsCompleted();
}

void ZumaSystemManager::PullChainBackOntoChain(ZumaChainBehaviour& backChain,
                                               ZumaChainBehaviour& frontChain) {
    StopRoutine(_pullChainBackOntoChainRoutine);
    engine::Ref<ToyBehaviour> first = backChain.FrontMostToy();
    engine::Ref<ToyBehaviour> last = frontChain.BehindMostToy();
    frontChain.ChangeSpeedTo(ZumaSystemConfiguration::ChainBackwardForMergeSpeed);
    _pullChainBackOntoChainRoutine = StartRoutine(PullChainBack(first, last));
}

engine::Routine ZumaSystemManager::PullChainBack(engine::Ref<ToyBehaviour> first,
                                                 engine::Ref<ToyBehaviour> last) {
    // The merge of the two chains links the first toy of the back chain to the last of the front chain.
    while (first && last && first->ToyToFollow() != last.Get()) {
        co_await engine::NextFrame();
    }
    _pullChainBackOntoChainRoutine = {};
    ZumaChainBehaviour* joined = last ? ChainHolding(*last) : nullptr;
    if (first && joined && first->Id() == last->Id()) {
        CheckForPossibleMergeForBallOnChain(*last, 0, *joined);
    } else {
        DoOnAllActionsCompleted();
    }
}

void ZumaSystemManager::CheckForMergingChains() {
    const double spacing = InterBallDistanceInPercentage;
    // From the pair nearest the grinder toward the producer; a merge removes the front chain of the pair.
    for (std::size_t frontIndex = _toyChains.size(); frontIndex-- > 1;) {
        ZumaChainBehaviour& back = *_toyChains[frontIndex - 1];
        ZumaChainBehaviour& front = *_toyChains[frontIndex];
        ToyBehaviour* backFront = back.FrontMostToy();
        ToyBehaviour* frontBehind = front.BehindMostToy();
        if (!backFront || !frontBehind) {
            return;
        }
        const double backFraction = backFront->PathPositionInPercentage();
        if (frontBehind->PathPositionInPercentage() > backFraction + spacing ||
            (&back == _mainChain && frontBehind->IsBeingAdded()) || back.ReceivesToysAtItsFront()) {
            continue;
        }
        front.FrontMostToy()->SetPercentWisePathPosition(backFraction +
                                                         spacing * static_cast<double>(front.ChainLength()));
        back.MergeChainInFrontToSelf(front);
        _droppedChains.push_back(std::move(_toyChains[frontIndex]));
        _toyChains.erase(_toyChains.begin() + static_cast<std::ptrdiff_t>(frontIndex));
    }
}

void ZumaSystemManager::CheckForLevelWinSituation() {
    if (WinConditionSatisfied || ThereAreBallsToSpawn() || ActionInPlace) {
        return;
    }
    _runTally.Clear();
    for (const auto& chain : _toyChains) {
        const ToyList& toys = chain->Toys();
        for (std::size_t i = 0; i < toys.size();) {
            std::size_t end = i + 1;
            while (end < toys.size() && toys[end]->Id() == toys[i]->Id()) {
                ++end;
            }
            _runTally.AddRun(toys[i]->Id(), static_cast<int>(end - i));
            i = end;
        }
    }
    if (const ClawBehaviour* claw = Claw(); claw && !claw->BallsAtHand().empty()) {
        _runTally.AddRun(claw->BallsAtHand().front()->Id(), static_cast<int>(claw->BallsAtHand().size()));
    }
    if (_runTally.AMatchIsStillPossible()) {
        return;
    }
    PackAllRemainingToys();
}

void ZumaSystemManager::PackAllRemainingToys() {
    for (const auto& chain : _toyChains) {
        if (std::any_of(chain->Toys().begin(), chain->Toys().end(),
                        [](const engine::Ref<ToyBehaviour>& toy) { return !toy->OnConveyor(); })) {
            return; // a toy is still landing: try again next frame
        }
    }
    ToyList all;
    for (const auto& chain : _toyChains) {
        all.insert(all.end(), chain->Toys().begin(), chain->Toys().end());
        chain->EmptyTheChain();
    }
    PutToysInBox(all);
    WinConditionSatisfied = true;
}

void ZumaSystemManager::DoOnAllActionsCompleted() {
    ActionInPlace = false;
    CheckForSpeedConveyorUp();
}

} // namespace clawline::game
