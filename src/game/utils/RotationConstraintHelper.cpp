/*
 * Keeps the running angles in degrees and builds the quaternion from them on each call, so the
 * limits act on plain angles.
 */
#include "game/utils/RotationConstraintHelper.hpp"

namespace clawline::game {

RotationConstraintHelper::RotationConstraintHelper(glm::vec3 initialEulerAngles, glm::vec3 rotationLimit)
    : _initialEulerAngles(initialEulerAngles), _rotationLimit(rotationLimit),
      _currentRotation(initialEulerAngles) {}

glm::quat RotationConstraintHelper::Rotate(glm::vec3 rotationVector) {
    // The clamped sum is stored, so excess is dropped: from 0 with limit 30, adding 50 gives 30,
    // and then -10 gives 20.
    _currentRotation = glm::clamp(_currentRotation + rotationVector, _initialEulerAngles - _rotationLimit,
                                  _initialEulerAngles + _rotationLimit);
    const glm::vec3 radians = glm::radians(_currentRotation);
    return glm::angleAxis(radians.y, glm::vec3(0.f, 1.f, 0.f)) *
           glm::angleAxis(radians.x, glm::vec3(1.f, 0.f, 0.f)) *
           glm::angleAxis(radians.z, glm::vec3(0.f, 0.f, 1.f));
}

} // namespace clawline::game
