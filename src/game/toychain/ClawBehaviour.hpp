#pragma once
// The player's claw. A tap turns its body toward the tapped point and shoots the head out along that line
// to the first toy or blocker in the way, or to its full reach. An empty claw grabs the toy's whole run of
// equal neighbours; a loaded claw drops its toys onto the chain in front of the toy or behind it, by the
// side its tip arrived on. Then the head is pulled back, faster when it carries toys. A tap while the claw
// is out, or while a release plays out on the chain, is dropped.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/Tween.hpp"
#include "game/toychain/ClawChainActions.hpp"
#include "game/toychain/ToyBehaviour.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::game {

class ClawBehaviour final : public engine::Component {
public:
    static constexpr float ClawRange = 10.f;
    static constexpr float BaseClawPushSpeed = 25.f;
    static constexpr float BaseClawPullSpeed = 40.f;
    static constexpr float LoadedClawPullSpeed = 80.f;
    static constexpr float ArmOpenDegrees = 20.f;
    static constexpr float ArmTurnSeconds = 0.05f;
    // How far short of the hit the head stops, so that the tip (and what it holds) arrives there.
    static constexpr float EmptyStopShort = 0.8f;
    static constexpr float LoadedStopShort = 1.5f;
    // Held toys sit this far around the tip, about half a toy's length so that two or three of them stay
    // apart instead of merging into one lump, and this far below it.
    static constexpr float SlotRadius = 0.5f;
    static constexpr float HeldToyDrop = 0.4f;

    // The authored parts of the claw.
    struct Parts {
        engine::Ref<engine::Transform> body;
        engine::Ref<engine::Transform> head;
        engine::Ref<engine::Transform> leftArm;
        engine::Ref<engine::Transform> rightArm;
        engine::Ref<engine::Transform> tip;
        engine::Ref<engine::LineRenderer> rope;
    };

    // Raised after a grab.
    engine::Event<> GrabbedToys;
    // Raised after a release.
    engine::Event<> ReleasedToys;

    // Authors the claw's parts (the template does this).
    void SetParts(const Parts& parts);
    // Replaces what the claw asks of the chain (the chain manager unless changed).
    void SetChainActions(ClawChainActions actions) { _chainActions = std::move(actions); }

    // Stands the claw at the world origin facing forward and starts listening to taps.
    void Initialize();
    // A tap on the play area: sends the claw toward it when it can be sent, else drops the tap.
    void OnAInputReceived(glm::vec3 inputWorldPosition);
    // Turns toward the point and shoots the head to the first thing on that line, or its full reach.
    void SendClawTo(glm::vec3 inputWorldPosition);
    // The head reached a toy it may use: drops the held toys onto it, or grabs its run; then pulls back.
    void OnClawReachedTheTargetBall(ToyBehaviour& toy);
    // Takes the toy's run from the chain and closes it into the claw's slots.
    void CatchBalls(ToyBehaviour& toy);
    // Lets the chain insert the held toys beside the toy, in front of it or behind it.
    void DropBallsTo(ToyBehaviour& toyBehaviour, bool dropOnForward);
    // The head hit a blocker: a medium vibration, the hit sound and sparks at the point.
    void OnHitSomethingUncatchable(glm::vec3 targetPosition);
    // Brings the head back to rest; the claw can be sent again when it arrives.
    void PullClawBack();
    // After all frame updates: the rope follows the head.
    void DoLateUpdate();

    // The toys held, front-most first as taken.
    const ToyList& BallsAtHand() const noexcept { return _ballsAtHand; }
    bool HasBallAtHand() const noexcept { return !_ballsAtHand.empty(); }
    // Not out, and no release playing out on the chain.
    bool CanBeSent() const;
    bool IsMoving() const noexcept { return _isMoving; }
    // The head's local z at rest.
    float ClawInitialLocalZPosition() const noexcept { return _clawInitialLocalZPosition; }

protected:
    void OnDestroy() override;

private:
    void OnArrived(glm::vec3 target);
    // Where held toys sit in the head's space: one at the tip, two side by side, three around it.
    std::vector<glm::vec3> SlotsFor(std::size_t count) const;
    // Adds the arms' turn to their open (positive) or closed (zero) angle at time `at` of the sequence.
    void TurnArms(const engine::Sequence& sequence, float at, float openDegrees) const;

    Parts _parts;
    ToyList _ballsAtHand;
    ClawChainActions _chainActions = ClawChainActions::OfChainManager();
    engine::Sequence _catchSequence;
    engine::Sequence _movementSequence;
    float _clawInitialLocalZPosition = 0.f;
    bool _isMoving = false;
    bool _isBeingDestroyed = false;
    engine::Ref<engine::GameObject> _probeHit; // what the last probe found, if anything
    std::vector<engine::RaycastHit> _hits;
    engine::Subscription _inputReceived;
};

} // namespace clawline::game
