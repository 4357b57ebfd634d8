#include "game/utils/RotationConstraintHelper.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.f, 1e-5f);
}

glm::quat AboutAxis(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

} // namespace

TEST(RotationConstraintHelper, KeepsEachAxisWithinItsLimitAroundTheStart) {
    const glm::vec3 x(1.f, 0.f, 0.f);
    const glm::vec3 y(0.f, 1.f, 0.f);
    RotationConstraintHelper helper({0.f, 30.f, 0.f}, {10.f, 20.f, 0.f});
    ExpectSameRotation(helper.Rotate({15.f, 0.f, 0.f}), AboutAxis(30.f, y) * AboutAxis(10.f, x));
    // Turning back starts from the clamped angle, not from the overshoot.
    ExpectSameRotation(helper.Rotate({-5.f, 0.f, 0.f}), AboutAxis(30.f, y) * AboutAxis(5.f, x));
    ExpectSameRotation(helper.Rotate({-5.f, -100.f, 45.f}), AboutAxis(10.f, y));
    ExpectSameRotation(helper.Rotate({0.f, 15.f, 0.f}), AboutAxis(25.f, y));
}

TEST(RotationConstraintHelper, AppliesRollThenPitchThenYaw) {
    RotationConstraintHelper helper({0.f, 0.f, 0.f}, {90.f, 90.f, 90.f});
    const glm::quat rotation = helper.Rotate({90.f, 90.f, 90.f});
    // Roll takes x to y, pitch takes y to z, yaw takes z to x.
    const glm::vec3 moved = rotation * glm::vec3(1.f, 0.f, 0.f);
    EXPECT_NEAR(moved.x, 1.f, 1e-5f);
    EXPECT_NEAR(moved.y, 0.f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.f, 1e-5f);
    const glm::vec3 up = rotation * glm::vec3(0.f, 1.f, 0.f);
    EXPECT_NEAR(up.y, 0.f, 1e-5f);
}

} // namespace clawline::game
