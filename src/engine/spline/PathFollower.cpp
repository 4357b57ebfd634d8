/*
 * Turns speed into a change of the stored fraction on each update, then places the object from the
 * spline's frame there. Setting the fraction directly shares that placement but raises no end
 * event.
 */
#include "engine/spline/PathFollower.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace clawline::engine {

void PathFollower::SetFraction(double fraction) {
    _fraction = std::clamp(fraction, 0.0, 1.0);
    Place();
}

void PathFollower::Place() {
    if (const SplinePath* spline = _spline.Get()) {
        PlaceOn(*spline);
    }
}

void PathFollower::PlaceOn(const SplinePath& spline) {
    const SplineFrame frame = spline.FrameAt(_fraction);
    // With normal +y and tangent +z this gives +x, so the three axes form a right-handed rotation
    // for quat_cast.
    const glm::vec3 right = glm::cross(frame.normal, frame.tangent);
    transform().SetPosition(frame.position + _offset.x * right + _offset.y * frame.normal);
    if (_orientAlongPath) {
        transform().SetRotation(glm::quat_cast(glm::mat3(right, frame.normal, frame.tangent)));
    }
}

void PathFollower::Update() {
    const SplinePath* spline = _spline.Get();
    if (!spline || _speed == 0.f) {
        return;
    }
    const double length = spline->Length();
    if (length <= 0.0) {
        return;
    }
    const double previous = _fraction;
    _fraction = std::clamp(_fraction + static_cast<double>(_speed) * Time::DeltaTime() / length, 0.0, 1.0);
    // At an end the clamp gives back the same fraction, so a resting follower leaves here before
    // the event below.
    if (_fraction == previous) {
        return;
    }
    PlaceOn(*spline);
    if (_fraction == 0.0 || _fraction == 1.0) {
        ReachedEnd.Raise(_fraction == 0.0 ? PathEnd::Start : PathEnd::End);
    }
}

} // namespace clawline::engine
