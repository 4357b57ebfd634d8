/*
 * Keeps one arrow on the belt's spline through its path follower. An arrow without a leader moves
 * by the follower's own speed, while a linked one has its fraction overwritten in DoLateUpdate
 * from the leader's current place. Initialize has to run first, since it gives the follower its
 * spline.
 */
#include "game/toychain/ConveyorArrow.hpp"

#include "game/services/EnvironmentSystemManager.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {

void ConveyorArrow::Initialize(engine::SplinePath& path) {
    _selfPathFollower->SetSpline(path);
    _selfPathFollower->SetOffset({0.f, ZumaPathBehaviour::PathFollowMarginOnUp});
    _selfMeshRenderer->GetMaterial().SetBaseColor(
        EnvironmentSystemManager::CurrentEnvironment().ConveyorColor);
}

void ConveyorArrow::UpdateSpeed(float speed) {
    _selfPathFollower->SetSpeed(speed);
}

float ConveyorArrow::Speed() const {
    return _selfPathFollower->Speed();
}

double ConveyorArrow::PathPositionInPercentage() const {
    return _selfPathFollower->Fraction();
}

void ConveyorArrow::SetPercentWisePathPosition(double percent) {
    _selfPathFollower->SetFraction(percent);
}

void ConveyorArrow::LinkTo(ConveyorArrow& arrowToFollow) {
    _arrowToFollow = arrowToFollow;
}

void ConveyorArrow::UnlinkFromArrowToFollow() {
    _arrowToFollow.Reset();
}

void ConveyorArrow::DoLateUpdate() {
    if (const ConveyorArrow* leader = _arrowToFollow.Get()) {
        const double spacing = ZumaSystemManager::Instance()->InterBallDistanceInPercentage;
        // With a spacing of 0.02 and the leader at 0.50 this arrow lands on 0.48; the leader must
        // already have moved this frame.
        SetPercentWisePathPosition(leader->PathPositionInPercentage() - spacing);
    }
}

} // namespace clawline::game
