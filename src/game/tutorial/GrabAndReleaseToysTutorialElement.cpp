/*
 * Runs the tutorial as a chain of one-shot subscriptions: line positioned, toys grabbed, toys
 * released. Each handler drops its own subscription, and the first two set up the next one. The
 * toys and positions cached at the first step are shared by the later ones, which change only the
 * blocking flags and the hand.
 */
#include "game/tutorial/GrabAndReleaseToysTutorialElement.hpp"

#include "game/sdk/TarqLogger.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {
namespace {

glm::vec3 Midpoint(const ToyBehaviour& a, const ToyBehaviour& b) {
    return (a.transform().Position() + b.transform().Position()) * 0.5f;
}

} // namespace

void GrabAndReleaseToysTutorialElement::DoOnStartTutorial() {
    // The event is raised once per level, so this subscription must be in place before the line
    // first slows.
    _onLinePositioned = ZumaSystemManager::Instance()->LineInitialPositioningCompleted.Subscribe(
        [this] { OnLineInitialPositioningCompleted(); });
}

void GrabAndReleaseToysTutorialElement::OnLineInitialPositioningCompleted() {
    _onLinePositioned.Reset();
    // Must come first: it fills the two lists and blocks the whole line, and the next call then
    // frees the two toys to grab.
    Cache();
    SetBlocked(_toysToGrab, false);
    SetBlocked(_toysToReleaseOn, true);
    // Cache sets both positions or neither. With a line that is too short no toy is blocked, no
    // hand is requested and the grab is not listened for.
    if (_grabPosition && _releasePosition) {
        RequestHandToPosition(TutorialHandMovementType::Tap, {*_grabPosition});
        _onToysGrabbed =
            ZumaSystemManager::Instance()->Claw()->GrabbedToys.Subscribe([this] { OnToysGrabbed(); });
    }
}

void GrabAndReleaseToysTutorialElement::Cache() {
    const ZumaChainBehaviour* chain = ZumaSystemManager::Instance()->MainChain();
    const ToyList toys = chain ? chain->Toys() : ToyList{};
    if (toys.empty()) {
        return;
    }
    // A shorter line cannot show the move; the level is then played without the tutorial's help.
    if (toys.size() < ToysNeeded) {
        TarqLogger::LogWarning("The tutorial needs " + std::to_string(ToysNeeded) +
                               " toys on the line; it has " + std::to_string(toys.size()));
        return;
    }
    // Index 6 is the highest read below, and the check for ToysNeeded, 5 + 2 = 7, guarantees it
    // exists.
    SetBlocked(toys, true);
    const ToyBehaviour& grabFront = *toys[FirstToyToGrab];
    const ToyBehaviour& grabBack = *toys[FirstToyToGrab + 1];
    const ToyBehaviour& releaseFront = *toys[FirstToyToReleaseOn];
    const ToyBehaviour& releaseBack = *toys[FirstToyToReleaseOn + 1];
    _toysToGrab = {toys[FirstToyToGrab], toys[FirstToyToGrab + 1]};
    _toysToReleaseOn = {toys[FirstToyToReleaseOn], toys[FirstToyToReleaseOn + 1]};
    // Stored as plain points, so the hand aims at where the toys stood now, even if the line moves
    // on.
    _grabPosition = Midpoint(grabFront, grabBack);
    _releasePosition = Midpoint(releaseFront, releaseBack);
}

void GrabAndReleaseToysTutorialElement::OnToysGrabbed() {
    SetBlocked(_toysToGrab, true);
    SetBlocked(_toysToReleaseOn, false);
    // The hand glides from the toys now in the claw to where they go, and taps there.
    RequestHandToPosition(TutorialHandMovementType::Drag, {*_grabPosition, *_releasePosition});
    _onToysGrabbed.Reset();
    _onToysReleased =
        ZumaSystemManager::Instance()->Claw()->ReleasedToys.Subscribe([this] { OnToysReleased(); });
}

void GrabAndReleaseToysTutorialElement::OnToysReleased() {
    _onToysReleased.Reset();
    CompleteTutorial();
}

void GrabAndReleaseToysTutorialElement::SetBlocked(const ToyList& toys, bool blocked) {
    for (const engine::Ref<ToyBehaviour>& toy : toys) {
        // The lists outlive the step that filled them, so a toy that is gone by now is skipped.
        if (ToyBehaviour* alive = toy.Get()) {
            alive->BlockedForGrabbing = blocked;
        }
    }
}

} // namespace clawline::game
