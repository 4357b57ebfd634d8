/*
 * Evaluates a particle burst at chosen ages and checks how many particles live, where they are and
 * how they fade. Nothing is stepped from frame to frame: the state follows from settings, seed,
 * age, origin and rotation, so a test can ask for any moment directly.
 */
#include "engine/render/ParticleMotion.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

// The emitter sits at (1, 2, 3), so a result that forgets to add the origin shows up. The default
// rotation is the identity, with w written first.
std::vector<ParticleState> At(const ParticleEmitterSettings& settings, float age, std::uint32_t seed = 7,
                              glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f)) {
    std::vector<ParticleState> particles;
    AddLiveParticles(settings, seed, age, {1.f, 2.f, 3.f}, rotation, particles);
    return particles;
}

// Ten births over one second fall at 0, 0.1 and so on to 0.9. At 0.95 all ten are born but those
// from 0 to 0.4 have outlived their 0.5 s, which leaves five; the last dies at 1.4. The sampled
// ages keep clear of births and deaths, where rounding could tip the count.
TEST(ParticleMotionTest, ABurstSpreadOverItsEmitTimeIsBornInTurnAndDiesAfterItsLifetime) {
    ParticleEmitterSettings settings;
    settings.emitCount = 10;
    settings.emitTime = 1.f;
    settings.lifetime = 0.5f;
    const struct {
        float age;
        std::size_t alive;
    } cases[] = {{0.f, 1u}, {0.35f, 4u}, {0.95f, 5u}, {1.25f, 2u}, {1.45f, 0u}};
    for (const auto& moment : cases) {
        EXPECT_EQ(At(settings, moment.age).size(), moment.alive) << moment.age;
    }
}

TEST(ParticleMotionTest, AStraightBurstFliesAlongTheEmittersUpAxisAndFallsWithGravity) {
    ParticleEmitterSettings settings;
    settings.emitCount = 5;
    settings.spreadAngle = 0.f;
    settings.speedJitter = 0.f;
    settings.speed = 2.f;
    settings.gravity = 4.f;
    settings.lifetime = 1.f;
    settings.startSize = 1.f;
    settings.endSize = 0.f;
    // Turned so that its up axis points along +x.
    const glm::quat sideways = glm::angleAxis(glm::radians(-90.f), glm::vec3(0.f, 0.f, 1.f));
    for (const ParticleState& particle : At(settings, 0.5f, 7, sideways)) {
        // Speed 2 for 0.5 s carries a particle 1 along the turned axis, while gravity takes off
        // 0.5 x 4 x 0.5² = 0.5 in world y. Gravity therefore does not turn with the emitter.
        EXPECT_NEAR(glm::distance(particle.position, glm::vec3(1.f + 1.f, 2.f - 0.5f, 3.f)), 0.f, 1e-4f);
        EXPECT_NEAR(particle.size, 0.5f, 1e-5f);
        EXPECT_NEAR(particle.colour.a, 0.5f, 1e-5f);
    }
}

TEST(ParticleMotionTest, TheSeedAloneDecidesWhereEachParticleFlies) {
    ParticleEmitterSettings settings;
    settings.emitCount = 20;
    const auto first = At(settings, 0.3f, 11);
    const auto again = At(settings, 0.3f, 11);
    const auto other = At(settings, 0.3f, 12);
    ASSERT_EQ(first.size(), 20u);
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        moved += first[i].position != other[i].position ? 1 : 0;
        // Speed jitter only slows particles: none goes farther than speed x age.
        EXPECT_LE(glm::distance(first[i].position, glm::vec3(1.f, 2.f, 3.f)), 2.f * 0.3f + 1e-4f);
    }
    // Counting all twenty shows that the seed reaches each particle's path, not just some of them.
    EXPECT_EQ(moved, 20);
}

} // namespace
} // namespace clawline::engine
