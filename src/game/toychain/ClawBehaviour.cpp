/*
 * Drives the claw through callbacks on one movement sequence, with no per-frame state machine. A
 * tap that passes CanBeSent casts a ray, remembers the nearest object and tweens the head out; the
 * completion callback then decides between grabbing, dropping, bouncing off or simply returning.
 * Each of those outcomes goes through PullClawBack, whose own completion makes the claw available
 * again. What the claw holds selects the stopping distance, the arm pose and the return speed, so
 * grabs and drops have to finish before the pull back starts. SetParts must come before
 * Initialize, which already reads the head.
 */
#include "game/toychain/ClawBehaviour.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/input/GameSpecificInputManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/HapticController.hpp"
#include "game/services/PoolManager.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/SoundManager.hpp"
#include "game/utils/LayerConstants.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace clawline::game {
namespace {

constexpr glm::vec3 WorldUp{0.f, 1.f, 0.f};
// Vectors no longer than this count as having no direction, which keeps NormalizedOrZero from
// dividing by almost zero and the body from being told to look at its own position.
constexpr float DegenerateLength = 1e-5f;

glm::vec3 Flattened(glm::vec3 v) {
    return {v.x, 0.f, v.z};
}

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > DegenerateLength ? v / length : glm::vec3(0.f);
}

const SoundConfiguration& Clips() {
    return GameConfiguration::Instance()->SoundConfiguration();
}

} // namespace

void ClawBehaviour::SetParts(const Parts& parts) {
    _parts = parts;
}

void ClawBehaviour::Initialize() {
    transform().SetPosition(glm::vec3(0.f));
    transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Read before the head is ever moved, because PullClawBack uses this value as the end of every
    // return.
    _clawInitialLocalZPosition = _parts.head->LocalPosition().z;
    // The gameplay input has to start before the chain manager that makes the claw, or taps never arrive.
    GameSpecificInputManager* input = GameSpecificInputManager::Instance();
    if (!input) {
        engine::Log::Error("The claw found no gameplay input to listen to; it will not answer taps");
        return;
    }
    _inputReceived = input->InputReceived.Subscribe([this](glm::vec3 point) { OnAInputReceived(point); });
}

// The moving flag is set when the claw is sent and cleared when the pull back completes, so it
// covers the whole trip out and back.
bool ClawBehaviour::CanBeSent() const {
    return !_isMoving && !_chainActions.ActionInPlace();
}

void ClawBehaviour::OnAInputReceived(glm::vec3 inputWorldPosition) {
    if (CanBeSent()) {
        SendClawTo(inputWorldPosition);
    }
}

// Does not check CanBeSent itself; the tap handler does that before calling.
void ClawBehaviour::SendClawTo(glm::vec3 inputWorldPosition) {
    _isMoving = true;
    engine::Transform& body = *_parts.body;
    engine::Transform& head = *_parts.head;
    const glm::vec3 root = transform().Position();
    if (const glm::vec3 facing = Flattened(inputWorldPosition - body.Position());
        glm::length(facing) > DegenerateLength) {
        body.LookAt(body.Position() + facing, WorldUp);
    }

    // The tap picks only the direction: the head goes to whatever is nearest on that line.
    engine::Physics::RaycastAll(head.Position(), head.Forward(), ClawRange,
                                LayerConstants::ClawInteractorLayerMask(), _hits);
    // Clearing the previous target first means a cast without hits leaves nothing for OnArrived to
    // act on.
    _probeHit.Reset();
    float nearest = std::numeric_limits<float>::max();
    for (const engine::RaycastHit& hit : _hits) {
        // Measured from the claw's root and not from the ray's start, because the target below is
        // also laid out from the root.
        const float distance = glm::distance(hit.point, root);
        if (!_probeHit || distance < nearest) {
            nearest = distance;
            _probeHit = hit.gameObject;
        }
    }

    const glm::vec3 direction = NormalizedOrZero(Flattened(inputWorldPosition - root));
    // With no hit, nearest is still the largest float and the minimum yields the full reach of 10.
    // With a hit 6 units away, an empty claw whose tip points straight along the line stops at 6 -
    // 0.8 = 5.2 and a loaded one at 6 - 1.5 = 4.5.
    glm::vec3 target = root + direction * std::min(nearest, ClawRange);
    const glm::vec3 backFromTip = NormalizedOrZero(head.Position() - _parts.tip->Position());
    target += backFromTip * (HasBallAtHand() ? LoadedStopShort : EmptyStopShort);
    // Keeps the head at its own height, whatever the height of the root or the tilt of the tip.
    target.y = head.Position().y;

    _movementSequence.Kill(true);
    _movementSequence = engine::Tweens::Sequence().Link(gameObject());
    _movementSequence.Append(
        engine::Tween::Move(head, target, glm::distance(target, root) / BaseClawPushSpeed)
            .SetEase(engine::Ease::InOutSine));
    if (!HasBallAtHand()) {
        TurnArms(_movementSequence, 0.f, ArmOpenDegrees);
    }
    _movementSequence.OnComplete([this, target] { OnArrived(target); });
    SoundManager::Instance()->PlaySoundEffectOnce(Clips().ClawMoveSound(), SoundEffectPitchMode::Default, {},
                                                  SoundManager::PanOf(target));
}

void ClawBehaviour::OnArrived(glm::vec3 target) {
    if (_isBeingDestroyed) {
        return;
    }
    engine::GameObject* hit = _probeHit.Get();
    if (!hit) {
        PullClawBack();
        return;
    }
    ToyBehaviour* toy = hit->GetComponent<ToyBehaviour>();
    if (!toy) {
        PullClawBack();
        OnHitSomethingUncatchable(target);
        return;
    }
    // A toy that fell into the grinder while the claw was on its way has left every chain: nothing to use.
    if (!toy->CanBeGrabbedOrDroppedOn() || !toy->OnConveyor()) {
        toy->DoOnHitByClaw();
        PullClawBack();
        return;
    }
    OnClawReachedTheTargetBall(*toy);
}

void ClawBehaviour::OnClawReachedTheTargetBall(ToyBehaviour& toy) {
    _movementSequence.Kill(false);
    if (HasBallAtHand()) {
        // The sign of the dot product tells the side: a tip 0.3 ahead of the toy along its forward
        // gives 0.3 and drops in front, one 0.3 behind gives -0.3 and drops behind. Exactly level
        // counts as behind.
        const glm::vec3 toyToTip = _parts.tip->Position() - toy.transform().Position();
        DropBallsTo(toy, glm::dot(toy.transform().Forward(), toyToTip) > 0.f);
    } else {
        CatchBalls(toy);
        HapticController::Instance()->PlayLightHaptic();
    }
    PullClawBack();
}

// Gives at most three slots, in the head's local space; CatchBalls puts any further toy at the tip
// itself.
std::vector<glm::vec3> ClawBehaviour::SlotsFor(std::size_t count) const {
    const glm::vec3 tip = _parts.tip->LocalPosition();
    // The tip's forward in the head's own space, so the slots turn with the claw.
    const glm::vec3 forward = _parts.head->InverseTransformDirection(_parts.tip->Forward());
    auto around = [&](float degrees) {
        return tip + glm::angleAxis(glm::radians(degrees), WorldUp) * forward * SlotRadius;
    };
    switch (count) {
    case 0:
        return {};
    case 1:
        return {tip};
    case 2:
        return {around(90.f), around(-90.f)};
    default:
        return {around(0.f), around(120.f), around(240.f)};
    }
}

void ClawBehaviour::CatchBalls(ToyBehaviour& toy) {
    _ballsAtHand = _chainActions.Grab(toy);
    _catchSequence.Kill(false);
    _catchSequence = engine::Tweens::Sequence().Link(gameObject());
    const std::vector<glm::vec3> slots = SlotsFor(_ballsAtHand.size());
    for (std::size_t i = 0; i < _ballsAtHand.size(); ++i) {
        ToyBehaviour* held = _ballsAtHand[i].Get();
        if (!held) {
            continue;
        }
        // The slots are in the head's space, so the toy has to be the head's child before it is
        // animated to one.
        held->transform().SetParent(_parts.head.Get(), true);
        const glm::vec3 slot = i < slots.size() ? slots[i] : _parts.tip->LocalPosition();
        // Every toy's animation is inserted at time zero, so the whole run closes in together.
        _catchSequence.Insert(0.f, held->GetCatchedByClawSequence(slot + glm::vec3(0.f, -HeldToyDrop, 0.f)));
    }
    GrabbedToys.Raise();
    SoundManager::Instance()->PlaySoundEffectOnce(Clips().ToyGrabSound(), SoundEffectPitchMode::Randomized,
                                                  {}, SoundManager::PanOf(_parts.head->Position()));
}

void ClawBehaviour::DropBallsTo(ToyBehaviour& toyBehaviour, bool dropOnForward) {
    _chainActions.Release(toyBehaviour, _ballsAtHand, dropOnForward);
    ReleasedToys.Raise();
    // Emptied only after the release has used the list; the pull back that follows then sees an
    // unloaded claw.
    _ballsAtHand.clear();
}

void ClawBehaviour::OnHitSomethingUncatchable(glm::vec3 targetPosition) {
    HapticController::Instance()->PlayMediumHaptic();
    SoundManager::Instance()->PlaySoundEffectOnce(Clips().ClawHitSound(), SoundEffectPitchMode::Default, {},
                                                  SoundManager::PanOf(targetPosition));
    PoolManager::Instance()->TakeParticleOfType(ParticleId::ClawHit).EnableAndPlayAt(targetPosition);
}

void ClawBehaviour::PullClawBack() {
    _movementSequence.Kill(false);
    _movementSequence = engine::Tweens::Sequence().Link(gameObject());
    engine::Transform& head = *_parts.head;
    const float speed = HasBallAtHand() ? LoadedClawPullSpeed : BaseClawPullSpeed;
    // The time comes from the head's distance to its parent's origin: 8 units take 8 / 40 = 0.2 s
    // empty and 8 / 80 = 0.1 s loaded.
    const float duration = glm::length(head.LocalPosition()) / speed;
    _movementSequence.Append(engine::Tween::LocalMove(head, {0.f, 0.f, _clawInitialLocalZPosition}, duration)
                                 .SetEase(engine::Ease::Linear));
    // Closed around held toys on the way back; open when empty, closing only at the end.
    TurnArms(_movementSequence, 0.f, HasBallAtHand() ? 0.f : ArmOpenDegrees);
    // Starting no earlier than ArmTurnSeconds keeps this turn from overlapping the one above on a
    // very short return. It also lengthens the sequence: after a 0.2 s return the arms finish at
    // 0.25 s, and only then can the claw be sent again.
    TurnArms(_movementSequence, std::max(duration, ArmTurnSeconds), 0.f);
    _movementSequence.OnComplete([this] { _isMoving = false; });
}

// The arms mirror each other, so 20 degrees turns the left one to -20 and the right one to 20.
void ClawBehaviour::TurnArms(const engine::Sequence& sequence, float at, float openDegrees) const {
    sequence.Insert(at, engine::Tween::LocalRotate(*_parts.leftArm, {0.f, -openDegrees, 0.f}, ArmTurnSeconds)
                            .SetEase(engine::Ease::Linear));
    sequence.Insert(at, engine::Tween::LocalRotate(*_parts.rightArm, {0.f, openDegrees, 0.f}, ArmTurnSeconds)
                            .SetEase(engine::Ease::Linear));
}

void ClawBehaviour::DoLateUpdate() {
    // Point 1 is the rope's head end, so a rope with fewer than two points is left alone.
    if (engine::LineRenderer* rope = _parts.rope.Get(); rope && rope->PositionCount() > 1) {
        rope->SetPosition(1, _parts.head->LocalPosition());
    }
}

void ClawBehaviour::OnDestroy() {
    // The animations snap to their ends, but an arrival must not reach into a chain that is going away.
    _isBeingDestroyed = true;
    _catchSequence.Kill(true);
    _movementSequence.Kill(true);
    _inputReceived.Reset();
}

} // namespace clawline::game
