#pragma once
// One toy on the conveyor. The front-most toy of a chain rides the belt by its own speed; every other toy is
// held one toy length behind the toy in front of it (its leader). The toy keeps the flags that say whether
// the claw may take it or drop onto it, tilts when its chain speeds up or slows down, flashes red near the
// grinder, and ends in a box or in the grinder.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/spline/PathFollower.hpp"
#include "engine/tween/Tween.hpp"
#include "game/economy/ToyId.hpp"
#include "game/toychain/ChainSpeedMode.hpp"
#include "game/toychain/ToyBody.hpp"

#include <string>
#include <vector>

namespace clawline::game {

class HideBox;
class ToyBehaviour;

// Toys of a chain, a claw or a box, front-most first.
using ToyList = std::vector<engine::Ref<ToyBehaviour>>;

class ToyBehaviour final : public engine::Component {
public:
    // The length of a toy along the belt, in world units.
    static constexpr float Diameter = 1.f;
    // How high toys ride above the belt's curve.
    static constexpr float RideHeight = 0.9f;
    // The forward lean of a toy spawned while the chain rushes in, until its first tilt.
    static constexpr float RushLeanDegrees = -40.f;
    // The tilt: lean this far, then come back upright.
    static constexpr float InertiaLeanDegrees = 10.f;
    static constexpr float InertiaLeanSeconds = 0.3f;
    static constexpr float InertiaSettleSeconds = 0.15f;
    // Speed changes of the front toy smaller than this do not tilt the chain.
    static constexpr float InertiaSpeedThreshold = 0.1f;
    // The warning flash pulses up to this tint and back, each way in this time.
    static constexpr float WarningPeak = 0.8f;
    static constexpr float WarningHalfPeriod = 0.5f;
    // The move into the claw.
    static constexpr float CatchSeconds = 0.1f;

    // Raised every time this toy tilts (true when its speed went up); the toy behind listens.
    engine::Event<bool> DoneInertia;
    // Set by the tutorial to keep the claw off this toy.
    bool BlockedForGrabbing = false;

    // Authors the toy: its follower and collider on the root and its hide box (the template does this).
    void SetParts(engine::PathFollower& follower, engine::SphereCollider& collider, HideBox& hideBox);

    // Makes this a toy of kind `id` at a path fraction of the belt `path`, with the level's body of that
    // kind.
    void Initialize(ToyId id, engine::SplinePath& path, double pathPercent, ChainSpeedMode chainSpeedMode,
                    bool isHidden);
    // The same with the body template named directly.
    void Initialize(ToyId id, const std::string& bodyTemplate, engine::SplinePath& path, double pathPercent,
                    ChainSpeedMode chainSpeedMode, bool isHidden);

    // Follows `toyToFollow` one toy length behind (and tilts with it); null unlinks, keeping the speed.
    void SetToyToFollow(ToyBehaviour* toyToFollow);
    // After all frame updates: takes its place one toy length behind its leader, if it has one.
    void DoLateUpdate();
    // Puts the toy at a path fraction now.
    void SetPercentWisePathPosition(double percent);
    // Gives the toy its chain's speed; a change of more than 0.1 tilts the chain.
    void DoOnChainSpeedUpdated(float newSpeed);
    // Leans back (speed up) or forward (slow down) and comes upright; the toys behind follow at once.
    void DoInertia(bool hasSpeedIncreased);
    // Starts or stops the red pulse; stopping keeps the tint of that moment.
    void ToggleWarning(bool isActivated);
    // Covers the toy with its hide box.
    void Hide();
    // Uncovers the toy: the body shows at once, the box leaves after `delay` seconds.
    void Reveal(float delay);
    // The claw reached a toy it may not use: a covered toy's box shakes.
    void DoOnHitByClaw();
    // Takes the toy off the belt and returns its move to `localPosition` in the claw (parent it first).
    engine::Sequence GetCatchedByClawSequence(glm::vec3 localPosition);
    // An inserted toy has landed on its chain.
    void DoOnJoinChain();
    // The toy jumps into a box.
    void DoOnTakenForPackaging();
    // The toy falls into the grinder.
    void DoOnFellIntoGrinder();
    // The toy bursts into its pieces.
    void Explode();

    ToyId Id() const noexcept { return _id; }
    bool Matched() const noexcept { return _matched; }
    bool IsBeingAdded() const noexcept { return _isBeingAdded; }
    // Marks the toy as flying from the claw into a chain.
    void SetIsBeingAdded(bool isBeingAdded) noexcept { _isBeingAdded = isBeingAdded; }
    bool OnConveyor() const noexcept { return _onConveyor; }
    bool IsHidden() const noexcept { return _isHidden; }
    // True when the claw may take this toy or drop toys onto it.
    bool CanBeGrabbedOrDroppedOn() const noexcept {
        return !_matched && !_isHidden && !_isBeingAdded && !BlockedForGrabbing;
    }
    // The toy in front of this one in its chain, or null.
    ToyBehaviour* ToyToFollow() const noexcept { return _toyToFollow.Get(); }

    // The toy's path fraction (0 at the producer, 1 at the grinder).
    double PathPositionInPercentage() const;
    // How far along the belt the toy is, in world units.
    double PathPositionInDistance() const;
    // One toy length as a path fraction of the belt the toy rides (0 while the belt is not built).
    double InterBallDistanceInPercentage() const;
    // The speed the toy moves by itself (0 for a toy behind a leader).
    float FollowSpeed() const;

    engine::PathFollower* PathFollower() const noexcept { return _selfPathFollower.Get(); }
    engine::SphereCollider* Collider() const noexcept { return _selfCollider.Get(); }
    ToyBody* Body() const noexcept { return _toyBody.Get(); }
    // The box that covers the toy while hidden (gone once it has been revealed).
    HideBox* GetHideBox() const noexcept;
    // The belt's curve the toy was put on.
    engine::SplinePath* Path() const noexcept { return _path.Get(); }

protected:
    void OnDestroy() override;

private:
    void Unlink();
    void SetOutlined(bool outlined);

    engine::Ref<engine::PathFollower> _selfPathFollower;
    engine::Ref<engine::SphereCollider> _selfCollider;
    engine::Ref<HideBox> _hideBox;
    engine::Ref<engine::SplinePath> _path;
    engine::Ref<ToyBody> _toyBody;
    engine::Ref<ToyBehaviour> _toyToFollow;
    engine::Subscription _leaderInertia;
    engine::TweenHandle _warningHighlightTween;
    engine::Sequence _inertiaSequence;
    ToyId _id = ToyId::Duck;
    bool _matched = false;
    bool _isBeingAdded = false;
    bool _onConveyor = false;
    bool _isHidden = false;
};

} // namespace clawline::game
