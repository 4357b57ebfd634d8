#pragma once
// Accumulates rotations and keeps each Euler angle within a limit around where it started.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace clawline::game {

class RotationConstraintHelper {
public:
    // Angles and limits in degrees, per axis.
    RotationConstraintHelper(glm::vec3 initialEulerAngles, glm::vec3 rotationLimit);

    // Adds the rotation, clamps every axis to initial +- limit, and returns the rotation of those angles:
    // roll about z first, then pitch about x, then yaw about y.
    glm::quat Rotate(glm::vec3 rotationVector);

private:
    glm::vec3 _initialEulerAngles;
    glm::vec3 _rotationLimit;
    glm::vec3 _currentRotation;
};

} // namespace clawline::game
