/*
 * Turns a fraction of a spline's length into a pose for the object's transform. Update advances
 * that fraction by speed and frame time, and both it and Place go through PlaceOn, so offset and
 * turn apply alike.
 */
#include "engine/spline/PathFollower.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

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
    const SplinePlacement at = spline.PlacementAt(_fraction);
    // The turn carries x to the right of travel and y to the normal: the offset's own frame.
    const glm::vec3 position = at.position + at.rotation * glm::vec3(_offset, 0.f);
    if (_orientAlongPath) {
        transform().SetPositionAndRotation(position, at.rotation);
    } else {
        transform().SetPosition(position);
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
    // Dividing by the length turns world units into a fraction: speed 2 for 0.5 s on a length of
    // 10 adds 0.1.
    _fraction = std::clamp(_fraction + static_cast<double>(_speed) * Time::DeltaTime() / length, 0.0, 1.0);
    if (_fraction == previous) {
        return;
    }
    PlaceOn(*spline);
    // Exact comparison works because the clamp returns the bounds themselves.
    if (_fraction == 0.0 || _fraction == 1.0) {
        ReachedEnd.Raise(_fraction == 0.0 ? PathEnd::Start : PathEnd::End);
    }
}

} // namespace clawline::engine
