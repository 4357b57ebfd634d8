#include "game/toychain/ZumaChainActions.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/HapticController.hpp"
#include "game/services/MatchFeedback.hpp"
#include "game/services/SoundManager.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/GrinderBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyBody.hpp"
#include "game/toychain/ToyProducerBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

void PlaySound(const SoundConfiguration::Clip& (SoundConfiguration::*clip)() const, SoundEffectPitchMode mode,
               glm::vec3 at) {
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        sound->PlaySoundEffectOnce((GameConfiguration::Instance()->SoundConfiguration().*clip)(), mode, {},
                                   SoundManager::PanOf(at));
    }
}

// Packed toys leave the chain for the box on the dispenser, which listens for them.
void PutToysInBox(const ZumaSystemManager& manager, const ToyList& toys) {
    if (manager.ToysTakenForBox.ListenerCount() == 0) {
        throw engine::InvalidOperationException("There is no box to pack the toys into");
    }
    manager.ToysTakenForBox.Raise(toys);
}

// The colour a player knows the kind by: its first part that is not white or grey (a beach ball is white
// under its stripes, a rocket's hull white under its red nose).
glm::vec3 KindColourOf(const ToyBehaviour& toy) {
    const ToyBody* body = toy.Body();
    if (!body) {
        return glm::vec3(1.f);
    }
    for (const auto& part : body->BodyRenderers()) {
        if (const engine::MeshRenderer* renderer = part.Get()) {
            const glm::vec3 colour(renderer->GetMaterial().BaseColor());
            const float brightest = std::max({colour.r, colour.g, colour.b});
            const float darkest = std::min({colour.r, colour.g, colour.b});
            if (brightest > 0.f && (brightest - darkest) / brightest >= 0.25f) {
                return colour;
            }
        }
    }
    return glm::vec3(1.f);
}

// The middle of the run, where the toys pop.
glm::vec3 MiddleOf(const ToyList& run) {
    glm::vec3 sum(0.f);
    for (const auto& toy : run) {
        if (const ToyBehaviour* alive = toy.Get()) {
            sum += alive->transform().Position();
        }
    }
    return sum / static_cast<float>(std::max<std::size_t>(run.size(), 1));
}

} // namespace

void ZumaChainActions::Start() {
    _onBrokenIntoChains = ZumaChainBehaviour::BrokenIntoChains().Subscribe(
        [this](ZumaChainBehaviour& broken, const ToyList& back, const ToyList& front, bool causedByBlast) {
            OnAChainBrokenIntoChains(broken, back, front, causedByBlast);
        });
    _onBallsInserted = ZumaChainBehaviour::BallsInserted().Subscribe(
        [this](const ToyList& placed, ZumaChainBehaviour& chain) {
            DoAfterBallsInsertedInAChain(placed, chain);
        });
}

void ZumaChainActions::Stop() {
    _onBrokenIntoChains.Reset();
    _onBallsInserted.Reset();
    StopRunningActions();
}

void ZumaChainActions::StopRunningActions() {
    _addToysSequence.Kill(true);
    _manager.StopRoutine(_pullChainBackOntoChainRoutine);
    _pullChainBackOntoChainRoutine = {};
}

ToyList ZumaChainActions::GetBallAndItsSameTypeOfAvailableNeighbours(ToyBehaviour& sourceToy) {
    for (const auto& chain : _manager._toyChains.InOrder()) {
        ToyList run;
        if (chain->TryToGetBallAndItsSameTypeOfAvailableNeighbours(sourceToy, run)) {
            chain->BreakChainByTakingBalls(run, false);
            return run;
        }
    }
    throw engine::InvalidOperationException(
        "A ball that is not in any chain is trying to get its neighbours.");
}

void ZumaChainActions::AddToysOnToys(ToyBehaviour& targetToy, const ToyList& ballsToRelease,
                                     bool releaseInFrontOfTheTargetBall) {
    _manager.ActionInPlace = true;
    ZumaChainBehaviour* chain = _manager._toyChains.Holding(targetToy);
    if (!chain) {
        throw engine::InvalidOperationException(
            "Trying to release balls on a ball that is not a part of any chain.");
    }
    _addToysSequence.Kill(true);
    // Linked to the manager, so the release never outlives the chains it lands on.
    _addToysSequence = engine::Tweens::Sequence().Link(_manager.gameObject());
    _manager.UpdateMainChainSpeedModeTo(ChainSpeedMode::Stopped);
    chain->AddToysOnToys(targetToy, ballsToRelease, releaseInFrontOfTheTargetBall, _addToysSequence,
                         _manager.ZumaPath()->Path());
}

void ZumaChainActions::DoAfterBallsInsertedInAChain(const ToyList& placedBalls, ZumaChainBehaviour& chain) {
    if (placedBalls.empty()) {
        DoOnAllActionsCompleted();
        return;
    }
    CheckForPossibleMergeForBallOnChain(*placedBalls.front(), static_cast<int>(placedBalls.size()), chain);
}

bool ZumaChainActions::CheckForMergeOnBall(ToyBehaviour& sourceToy, int minRequiredBallsToMerge,
                                           ZumaChainBehaviour& chain, ToyList& ballsFound) {
    chain.TryToGetBallAndItsSameTypeOfAvailableNeighbours(sourceToy, ballsFound);
    const int needed =
        std::max(ZumaSystemConfiguration::MinimumBallsRequiredForMerge, minRequiredBallsToMerge);
    return static_cast<int>(ballsFound.size()) >= needed;
}

void ZumaChainActions::CheckForPossibleMergeForBallOnChain(ToyBehaviour& placedToy, int ballsCount,
                                                           ZumaChainBehaviour& chain) {
    // One more than the released toys: at least one toy that was already on the chain has to join them.
    ToyList run;
    if (!CheckForMergeOnBall(placedToy, ballsCount + 1, chain, run)) {
        DoOnAllActionsCompleted();
        return;
    }
    const int combo = _combo.RegisterMatch(engine::Time::GameTime());
    if (combo > 1) {
        _manager.ComboUpdated.Raise(placedToy.transform().Position(), combo, true);
        PlaySound(&SoundConfiguration::ComboSound, SoundEffectPitchMode::Randomized, MiddleOf(run));
    }
    if (HapticController* haptics = HapticController::Instance()) {
        combo > 1 ? haptics->PlayComboHaptic() : haptics->PlayMediumHaptic();
    }
    PlaySound(&SoundConfiguration::MergeParticleSound, SoundEffectPitchMode::Default, MiddleOf(run));
    MatchFeedback::PlayAt(MiddleOf(run), KindColourOf(placedToy), combo);
    chain.BreakChainByTakingBalls(run, true);
    PutToysInBox(_manager, run);
}

ZumaChainBehaviour& ZumaChainActions::InsertChainOf(const ToyList& toys, int index) {
    return _manager._toyChains.Insert(toys, index);
}

void ZumaChainActions::InsertNewEmptyMainChain(int index) {
    _manager.MakeMainChain(InsertChainOf(ToyList{}, index));
}

void ZumaChainActions::OnAChainBrokenIntoChains(ZumaChainBehaviour& brokenChain,
                                                const ToyList& backChainBalls, const ToyList& frontChainBalls,
                                                bool causedByBlast) {
    ZumaChainList& chains = _manager._toyChains;
    const bool wasMain = &brokenChain == _manager.MainChain();
    int index = chains.IndexOf(brokenChain);
    const int brokenIndex = index;
    chains.Drop(brokenChain);

    // The gap is at the front of the back part and at the back of the front part.
    ZumaChainBehaviour* back = InsertBrokenPart(backChainBalls, index, causedByBlast, true);
    ZumaChainBehaviour* front = InsertBrokenPart(frontChainBalls, index, causedByBlast, false);
    if (wasMain) {
        PassOnTheMainChain(back, brokenIndex);
    }
    if (back && front) {
        // A grab leaves the gap for the claw's release; a match pulls the front part back across it.
        if (causedByBlast) {
            PullChainBackOntoChain(*back, *front);
        }
        return;
    }
    DoOnAllActionsCompleted();
}

ZumaChainBehaviour* ZumaChainActions::InsertBrokenPart(const ToyList& toys, int& index, bool revealAtGap,
                                                       bool gapAtFront) {
    if (toys.empty()) {
        return nullptr;
    }
    ZumaChainBehaviour& part = InsertChainOf(toys, index++);
    if (revealAtGap) {
        RevealFromTheGap(part.Toys(), gapAtFront);
    }
    return &part;
}

void ZumaChainActions::RevealFromTheGap(const ToyList& toys, bool gapAtFront) {
    // The hidden toys touching the match are uncovered one after another, from the gap outward.
    const std::size_t count = toys.size();
    for (std::size_t k = 0; k < count; ++k) {
        ToyBehaviour& toy = *toys[gapAtFront ? k : count - 1 - k];
        if (!toy.IsHidden()) {
            return;
        }
        toy.Reveal(static_cast<float>(k) * ZumaSystemManager::RevealStepSeconds);
    }
}

void ZumaChainActions::PassOnTheMainChain(ZumaChainBehaviour* back, int brokenIndex) {
    if (back) {
        _manager.MakeMainChain(*back);
        return;
    }
    // An empty main chain at the producer takes the toys still to come. With none to come it would push
    // nothing, and the chains ahead would stand still for good: the chain ahead leads the line instead.
    const auto& chains = _manager._toyChains.InOrder();
    if (!_manager.ThereAreBallsToSpawn() && brokenIndex < static_cast<int>(chains.size())) {
        _manager.MakeMainChain(*chains[static_cast<std::size_t>(brokenIndex)]);
    } else {
        InsertNewEmptyMainChain(brokenIndex);
    }
}

void ZumaChainActions::PullChainBackOntoChain(ZumaChainBehaviour& backChain, ZumaChainBehaviour& frontChain) {
    _manager.StopRoutine(_pullChainBackOntoChainRoutine);
    engine::Ref<ToyBehaviour> first = backChain.FrontMostToy();
    engine::Ref<ToyBehaviour> last = frontChain.BehindMostToy();
    frontChain.ChangeSpeedTo(ZumaSystemConfiguration::ChainBackwardForMergeSpeed);
    _pullChainBackOntoChainRoutine = _manager.StartRoutine(PullChainBack(first, last));
}

engine::Routine ZumaChainActions::PullChainBack(engine::Ref<ToyBehaviour> first,
                                                engine::Ref<ToyBehaviour> last) {
    // The merge of the two chains links the first toy of the back chain to the last of the front chain. A
    // chain slid back to the producer can go no further, so the pull ends there even had it met nothing:
    // the action ends either way and the line never waits on a meeting that cannot come.
    while (first && last && first->ToyToFollow() != last.Get() && !SlidBackToTheProducer(*last)) {
        co_await engine::NextFrame();
    }
    _pullChainBackOntoChainRoutine = {};
    const bool met = first && last && first->ToyToFollow() == last.Get();
    ZumaChainBehaviour* joined = last ? _manager._toyChains.Holding(*last) : nullptr;
    if (met && joined && first->Id() == last->Id()) {
        CheckForPossibleMergeForBallOnChain(*last, 0, *joined);
    } else {
        if (!met && joined) {
            engine::Log::Warning("A chain slid back to the producer without meeting the chain behind it");
            joined->ChangeSpeedTo(0.f); // the pull is over: the chain stands where it stopped
        }
        DoOnAllActionsCompleted();
    }
}

bool ZumaChainActions::SlidBackToTheProducer(const ToyBehaviour& pulledToy) const {
    const ZumaChainBehaviour* chain = _manager._toyChains.Holding(pulledToy);
    const ToyBehaviour* front = chain ? chain->FrontMostToy() : nullptr;
    return front && front->PathPositionInPercentage() <= 0.0;
}

void ZumaChainActions::CheckForMergingChains() {
    ZumaChainList& chains = _manager._toyChains;
    const double spacing = _manager.InterBallDistanceInPercentage;
    // From the pair nearest the grinder toward the producer; a merge leaves one chain of the pair.
    for (std::size_t frontIndex = chains.InOrder().size(); frontIndex-- > 1;) {
        ZumaChainBehaviour& back = *chains.InOrder()[frontIndex - 1];
        ZumaChainBehaviour& front = *chains.InOrder()[frontIndex];
        ToyBehaviour* backFront = back.FrontMostToy();
        ToyBehaviour* frontBehind = front.BehindMostToy();
        if (!backFront || !frontBehind) {
            return;
        }
        const double backFraction = backFront->PathPositionInPercentage();
        const ZumaChainBehaviour* main = _manager.MainChain();
        if (frontBehind->PathPositionInPercentage() > backFraction + spacing ||
            (&back == main && frontBehind->IsBeingAdded()) || back.ReceivesToysAtItsFront()) {
            continue;
        }
        front.FrontMostToy()->SetPercentWisePathPosition(backFraction +
                                                         spacing * static_cast<double>(front.ChainLength()));
        const bool joinsMain = &back == main || &front == main;
        ZumaChainBehaviour& merged = chains.Merge(back, front);
        if (joinsMain) {
            _manager._mainChain = merged.Id(); // the same toys, at the speed they had
        }
    }
}

void ZumaChainActions::CheckForLevelWinSituation() {
    if (_manager.WinConditionSatisfied || _manager.ThereAreBallsToSpawn() || _manager.ActionInPlace) {
        return;
    }
    _runTally.Clear();
    for (const auto& chain : _manager.ToyChains()) {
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
    if (const ClawBehaviour* claw = _manager.Claw(); claw && !claw->BallsAtHand().empty()) {
        _runTally.AddRun(claw->BallsAtHand().front()->Id(), static_cast<int>(claw->BallsAtHand().size()));
    }
    if (_runTally.AMatchIsStillPossible()) {
        return;
    }
    PackAllRemainingToys();
}

void ZumaChainActions::PackAllRemainingToys() {
    for (const auto& chain : _manager.ToyChains()) {
        if (std::any_of(chain->Toys().begin(), chain->Toys().end(),
                        [](const engine::Ref<ToyBehaviour>& toy) { return !toy->OnConveyor(); })) {
            return; // a toy is still landing: try again next frame
        }
    }
    ToyList all;
    for (const auto& chain : _manager.ToyChains()) {
        all.insert(all.end(), chain->Toys().begin(), chain->Toys().end());
        chain->EmptyTheChain();
    }
    PutToysInBox(_manager, all);
    _manager.WinConditionSatisfied = true;
}

void ZumaChainActions::DoOnAllActionsCompleted() {
    _manager.ActionInPlace = false;
    _manager.CheckForSpeedConveyorUp();
}

} // namespace clawline::game
