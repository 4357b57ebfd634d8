/*
 * Checks the rotation of a 2D vector by degrees and the small helpers for lengths and directions
 * on the XZ plane.
 */
#include "game/utils/VeryAdvancedMath.hpp"

#include <gtest/gtest.h>

namespace clawline::game {

TEST(VeryAdvancedMath, RotatesCounterClockwiseInDegrees) {
    const struct {
        glm::vec2 vector;
        float degrees;
        glm::vec2 expected;
    } cases[] = {
        {{1.f, 0.f}, 90.f, {0.f, 1.f}},
        {{1.f, 0.f}, 180.f, {-1.f, 0.f}},
        {{0.f, 2.f}, 90.f, {-2.f, 0.f}},
        {{1.f, 1.f}, -90.f, {1.f, -1.f}},
    };
    for (const auto& c : cases) {
        const glm::vec2 rotated = VeryAdvancedMath::RotateVector2ForDegrees(c.vector, c.degrees);
        // Sine and cosine of a right angle are not exact in float, hence the tolerance.
        EXPECT_NEAR(rotated.x, c.expected.x, 1e-5f) << c.degrees;
        EXPECT_NEAR(rotated.y, c.expected.y, 1e-5f) << c.degrees;
    }
}

TEST(VeryAdvancedMath, GroundPlaneHelpers) {
    EXPECT_FLOAT_EQ(VeryAdvancedMath::GetHypotenuse(3.f, 4.f), 5.f);
    // The first argument becomes z and the second x.
    EXPECT_EQ(VeryAdvancedMath::GetXZPlaneDirectionVector(2.f, 3.f), glm::vec3(3.f, 0.f, 2.f));
    // Target minus source gives (3, 5, 5); the height is dropped and the length is kept, not
    // normalised.
    EXPECT_EQ(VeryAdvancedMath::GetXZPlaneProjectedDirectionTo({1.f, 2.f, 3.f}, {4.f, 7.f, 8.f}),
              glm::vec3(3.f, 0.f, 5.f));
}

} // namespace clawline::game
