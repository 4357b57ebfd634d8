/*
 * Keeps a toy's place, tilt and tint in step with its chain. A toy with a leader has its fraction
 * rewritten from the leader's in every late update, so leaders must be updated before the toys
 * behind them. Tilts pass down the chain by event: each toy listens to its leader's DoneInertia
 * and raises its own. Going to the claw can be undone, because follower and collider are only
 * disabled; a box or the grinder destroys the follower, and from then on the position and speed
 * queries return 0.
 */
#include "game/toychain/ToyBehaviour.hpp"

#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/toychain/HideBox.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"

namespace clawline::game {

void ToyBehaviour::SetParts(engine::PathFollower& follower, engine::SphereCollider& collider,
                            HideBox& hideBox) {
    _selfPathFollower = follower;
    _selfCollider = collider;
    _hideBox = hideBox;
}

HideBox* ToyBehaviour::GetHideBox() const noexcept {
    return _hideBox.Get();
}

void ToyBehaviour::Initialize(ToyId id, engine::SplinePath& path, double pathPercent,
                              ChainSpeedMode chainSpeedMode, bool isHidden) {
    const std::string& body =
        GameConfiguration::Instance()->ZumaSystemConfiguration().GetSpecificationOfBall(id).Body;
    Initialize(id, body, path, pathPercent, chainSpeedMode, isHidden);
}

void ToyBehaviour::Initialize(ToyId id, const std::string& bodyTemplate, engine::SplinePath& path,
                              double pathPercent, ChainSpeedMode chainSpeedMode, bool isHidden) {
    _id = id;
    engine::GameObject& bodyObject =
        engine::Instantiate(engine::Resources::Load<engine::Template>(bodyTemplate), &transform());
    bodyObject.GetTransform().SetLocalPosition(glm::vec3(0.f));
    // A toy born while the chain rushes in leans into the rush until its chain first tilts.
    const bool rushing = chainSpeedMode == ChainSpeedMode::Fast || chainSpeedMode == ChainSpeedMode::Initial;
    bodyObject.GetTransform().SetLocalEulerAngles(rushing ? glm::vec3(RushLeanDegrees, 0.f, 0.f)
                                                          : glm::vec3(0.f));
    _toyBody = bodyObject.GetComponent<ToyBody>();
    _toyBody->Initialize();
    if (HideBox* hideBox = _hideBox.Get()) {
        hideBox->Initialize();
    }

    _path = path;
    engine::PathFollower& follower = *_selfPathFollower;
    follower.SetOffset({0.f, RideHeight});
    follower.SetSpline(path);
    follower.SetFraction(pathPercent);
    transform().SetPosition(path.PositionAt(pathPercent));

    SetOutlined(true);
    _onConveyor = true;
    // Hiding has to come last: the box's Initialize above takes the cover away, and Hide also
    // needs the new body in place to switch it off.
    if (isHidden) {
        Hide();
    }
}

void ToyBehaviour::SetToyToFollow(ToyBehaviour* toyToFollow) {
    // The old subscription goes first, even when unlinking, so a toy never tilts with a leader it
    // has left.
    _leaderInertia.Reset();
    _toyToFollow = toyToFollow;
    if (toyToFollow) {
        _leaderInertia = toyToFollow->DoneInertia.Subscribe([this](bool increased) { DoInertia(increased); });
        if (engine::PathFollower* follower = _selfPathFollower.Get()) {
            // A linked toy must not also advance by itself. The zero stays after unlinking, so a
            // toy that becomes the front one stands still until DoOnChainSpeedUpdated gives it a
            // speed.
            follower->SetSpeed(0.f);
        }
    }
}

void ToyBehaviour::DoLateUpdate() {
    const ToyBehaviour* leader = _toyToFollow.Get();
    if (!leader) {
        return;
    }
    // On a belt 50 units long one toy length is 0.02, so a leader at 0.40 puts this toy at 0.38.
    // Nothing here clamps the result, which goes below 0 for a toy whose leader is less than one
    // length from the start.
    SetPercentWisePathPosition(leader->PathPositionInPercentage() - InterBallDistanceInPercentage());
}

void ToyBehaviour::SetPercentWisePathPosition(double percent) {
    if (engine::PathFollower* follower = _selfPathFollower.Get()) {
        follower->SetFraction(percent);
    }
}

void ToyBehaviour::DoOnChainSpeedUpdated(float newSpeed) {
    engine::PathFollower* follower = _selfPathFollower.Get();
    if (!follower) {
        return;
    }
    const float oldSpeed = follower->Speed();
    follower->SetSpeed(newSpeed);
    // Going from 1.0 to 1.05 changes the speed without a tilt; going from 1.0 to 1.5 leans the toy
    // back. A toy just unlinked counts from 0, so its first real speed normally tilts it.
    if (std::abs(newSpeed - oldSpeed) > InertiaSpeedThreshold) {
        DoInertia(newSpeed > oldSpeed);
    }
}

void ToyBehaviour::DoInertia(bool hasSpeedIncreased) {
    _inertiaSequence.Kill(true);
    if (ToyBody* body = _toyBody.Get()) {
        // Speeding up throws the toy's top back against the motion; slowing down throws it forward.
        const float lean = hasSpeedIncreased ? -InertiaLeanDegrees : InertiaLeanDegrees;
        _inertiaSequence = engine::Tweens::Sequence().Link(gameObject());
        _inertiaSequence.Append(engine::Tween::LocalRotate(*body, {lean, 0.f, 0.f}, InertiaLeanSeconds))
            .Append(engine::Tween::LocalRotate(*body, glm::vec3(0.f), InertiaSettleSeconds)
                        .SetEase(engine::Ease::Linear));
    }
    // Raised outside the body check, so a toy without a body still passes the tilt on to the toys
    // behind it.
    DoneInertia.Raise(hasSpeedIncreased);
}

void ToyBehaviour::ToggleWarning(bool isActivated) {
    // Ending the running pulse first means a repeated activation starts again from 0 instead of
    // having two pulses write the same tint.
    _warningHighlightTween.Kill();
    if (!isActivated || !_toyBody) {
        return;
    }
    // The tween holds a reference to the body and checks it on each step, so a body that is gone
    // is skipped. One full pulse, 0 to 0.8 and back, takes 1 second.
    engine::Ref<ToyBody> body = _toyBody;
    _warningHighlightTween = engine::Tween::Value(0.f, WarningPeak, WarningHalfPeriod,
                                                  [body](float value) {
                                                      if (ToyBody* b = body.Get()) {
                                                          b->UpdateHighlight(value);
                                                      }
                                                  })
                                 .SetEase(engine::Ease::Linear)
                                 .SetLoops(-1, engine::LoopType::Yoyo)
                                 .Link(gameObject());
}

void ToyBehaviour::Hide() {
    _isHidden = true;
    if (HideBox* hideBox = _hideBox.Get()) {
        hideBox->Hide();
    }
    if (ToyBody* body = _toyBody.Get()) {
        body->Hide();
    }
}

void ToyBehaviour::Reveal(float delay) {
    // The flag clears before the delay runs out, so the claw may take the toy while its box is
    // still leaving.
    _isHidden = false;
    if (HideBox* hideBox = _hideBox.Get()) {
        hideBox->Reveal(delay);
    }
    if (ToyBody* body = _toyBody.Get()) {
        body->Reveal();
    }
}

void ToyBehaviour::DoOnHitByClaw() {
    // The box can outlive the hidden state while its reveal plays; testing the flag as well keeps
    // a hit from shaking a box that is on its way out.
    if (HideBox* hideBox = _hideBox.Get(); hideBox && _isHidden) {
        hideBox->DoOnHitByClaw();
    }
}

engine::Sequence ToyBehaviour::GetCatchedByClawSequence(glm::vec3 localPosition) {
    _onConveyor = false;
    // Only this toy's own link is cut. Toys behind it keep it as their leader until they are given
    // another.
    SetToyToFollow(nullptr);
    if (engine::PathFollower* follower = _selfPathFollower.Get()) {
        // Disabled rather than destroyed, because DoOnJoinChain switches the same follower and
        // collider back on when the toy lands on a chain.
        follower->SetEnabled(false);
    }
    if (engine::SphereCollider* collider = _selfCollider.Get()) {
        collider->SetEnabled(false);
    }
    engine::Sequence catchSequence = engine::Tweens::Sequence().Link(gameObject());
    catchSequence.Append(
        engine::Tween::LocalMove(transform(), localPosition, CatchSeconds).SetEase(engine::Ease::Linear));
    return catchSequence;
}

// Reverses what the catch switched off, but neither links the toy nor gives it a speed; the caller
// has to do both through SetToyToFollow and DoOnChainSpeedUpdated.
void ToyBehaviour::DoOnJoinChain() {
    _isBeingAdded = false;
    if (engine::PathFollower* follower = _selfPathFollower.Get()) {
        follower->SetEnabled(true);
    }
    if (engine::SphereCollider* collider = _selfCollider.Get()) {
        collider->SetEnabled(true);
    }
    SetOutlined(true);
    _onConveyor = true;
}

void ToyBehaviour::DoOnTakenForPackaging() {
    // Nothing in this class clears the flag again, so CanBeGrabbedOrDroppedOn stays false for the
    // rest of the toy's life. Leaving the belt is otherwise the same as for the grinder.
    _matched = true;
    DoOnFellIntoGrinder();
}

void ToyBehaviour::DoOnFellIntoGrinder() {
    if (engine::PathFollower* follower = _selfPathFollower.Get()) {
        follower->SetEnabled(false);
        engine::GameObject::Destroy(*follower);
    }
    // Dropping the reference at once makes later calls take their no-follower branch, without
    // depending on when the destroyed component really goes.
    _selfPathFollower.Reset();
    if (engine::SphereCollider* collider = _selfCollider.Get()) {
        collider->SetEnabled(false);
    }
    SetOutlined(false);
    Unlink();
    _onConveyor = false;
}

void ToyBehaviour::Explode() {
    // Both tweens act on the body, so they end before it bursts.
    _warningHighlightTween.Kill();
    _inertiaSequence.Kill();
    if (ToyBody* body = _toyBody.Get()) {
        body->Explode();
    }
}

double ToyBehaviour::PathPositionInPercentage() const {
    const engine::PathFollower* follower = _selfPathFollower.Get();
    return follower ? follower->Fraction() : 0.0;
}

double ToyBehaviour::PathPositionInDistance() const {
    const engine::SplinePath* path = _path.Get();
    // Fraction 0.25 on a 40-unit belt gives 10 units.
    return path ? PathPositionInPercentage() * path->Length() : 0.0;
}

double ToyBehaviour::InterBallDistanceInPercentage() const {
    const engine::SplinePath* path = _path.Get();
    if (!path) {
        return 0.0;
    }
    // The belt counts as built once it is longer than one toy; before that toys have no spacing.
    const double length = path->Length();
    // A 40-unit belt gives 0.025. A length of exactly 1 still counts as not built, and the test
    // also keeps a zero length out of the division.
    return length > static_cast<double>(Diameter) ? static_cast<double>(Diameter) / length : 0.0;
}

float ToyBehaviour::FollowSpeed() const {
    const engine::PathFollower* follower = _selfPathFollower.Get();
    return follower ? follower->Speed() : 0.f;
}

void ToyBehaviour::OnDestroy() {
    _warningHighlightTween.Kill();
    _inertiaSequence.Kill();
    // The subscribed callback captures this toy by raw pointer, so it must not outlive the toy.
    _leaderInertia.Reset();
}

void ToyBehaviour::Unlink() {
    SetToyToFollow(nullptr);
}

void ToyBehaviour::SetOutlined(bool outlined) {
    if (ToyBody* body = _toyBody.Get()) {
        body->SetOutlined(outlined);
    }
}

} // namespace clawline::game
