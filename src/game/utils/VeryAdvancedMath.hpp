#pragma once
// Small vector helpers; the frames' slide animation rotates its direction with RotateVector2ForDegrees.
#include <glm/glm.hpp>

namespace clawline::game {

class VeryAdvancedMath {
public:
    // Rotates counter-clockwise by the angle in degrees.
    static glm::vec2 RotateVector2ForDegrees(glm::vec2 vectorToRotate, float degreeToRotateFor);
    static float GetHypotenuse(float firstNum, float secondNum);
    // (horizontal, 0, vertical): a stick direction laid on the ground.
    static glm::vec3 GetXZPlaneDirectionVector(float verticalValue, float horizontalValue);
    // target - source with its height removed; not normalised.
    static glm::vec3 GetXZPlaneProjectedDirectionTo(glm::vec3 sourcePosition, glm::vec3 targetPosition);
};

} // namespace clawline::game
