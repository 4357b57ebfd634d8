/*
 * Checks the unit direction between two points along the ground, where height is ignored and
 * points that coincide, or nearly do, give zero.
 */
#include "game/utils/Vector3Utils.hpp"

#include <gtest/gtest.h>

namespace clawline::game {

TEST(Vector3Utils, LooksAlongTheGround) {
    // In the first case the offset (3, -4, 4) loses its height, leaving length 5 and so (0.6, 0,
    // 0.8).
    const struct {
        glm::vec3 source, target, expected;
    } cases[] = {
        {{0.f, 5.f, 0.f}, {3.f, 1.f, 4.f}, {0.6f, 0.f, 0.8f}},
        {{1.f, 0.f, 1.f}, {1.f, 9.f, 1.f}, {0.f, 0.f, 0.f}},
        {{0.f, 0.f, 0.f}, {0.000005f, 0.f, 0.f}, {0.f, 0.f, 0.f}},
        {{2.f, 0.f, 2.f}, {2.f, 0.f, -3.f}, {0.f, 0.f, -1.f}},
    };
    for (const auto& c : cases) {
        const glm::vec3 direction = Vector3Utils::LookDirectionXZ(c.source, c.target);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(direction[axis], c.expected[axis], 1e-6f);
        }
    }
}

} // namespace clawline::game
