/*
 * Plain float arithmetic without shared state; the two ground-plane helpers put their results in x
 * and z and leave y at 0.
 */
#include "game/utils/VeryAdvancedMath.hpp"

#include <cmath>

namespace clawline::game {

glm::vec2 VeryAdvancedMath::RotateVector2ForDegrees(glm::vec2 vectorToRotate, float degreeToRotateFor) {
    // The factor is pi / 180, as std::cos and std::sin take radians.
    const float radians = degreeToRotateFor * 0.017453292f;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    // For (1, 0) and 90 degrees this gives about (0, 1).
    return {vectorToRotate.x * cos - vectorToRotate.y * sin, vectorToRotate.x * sin + vectorToRotate.y * cos};
}

float VeryAdvancedMath::GetHypotenuse(float firstNum, float secondNum) {
    return std::sqrt(firstNum * firstNum + secondNum * secondNum);
}

// The vertical value comes first but lands in z.
glm::vec3 VeryAdvancedMath::GetXZPlaneDirectionVector(float verticalValue, float horizontalValue) {
    return {horizontalValue, 0.f, verticalValue};
}

glm::vec3 VeryAdvancedMath::GetXZPlaneProjectedDirectionTo(glm::vec3 sourcePosition,
                                                           glm::vec3 targetPosition) {
    const glm::vec3 difference = targetPosition - sourcePosition;
    return {difference.x, 0.f, difference.z};
}

} // namespace clawline::game
