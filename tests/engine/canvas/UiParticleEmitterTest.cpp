/*
 * Plays the canvas particle emitter for a fixed number of frames and checks positions, arrivals
 * and the moment it stops. One test pulls particles to a target, the other lets them fall freely
 * until their lifetime ends. Both read the particles through the shared buffer, which is filled
 * again before each check.
 */
#include "engine/canvas/UiParticleEmitter.hpp"
#include "engine/canvas/CanvasFixture.hpp"

#include <vector>

namespace clawline::engine {
namespace {

class UiParticles : public CanvasFixture {
protected:
    UiParticles() : root(Root(MakeCanvas("Canvas"))) {}

    UiParticleEmitter& Emitter(const UiParticleSettings& settings, glm::vec2 at) {
        return Box("Coins", root, at, {10, 10}).gameObject().AddComponent<UiParticleEmitter>(settings);
    }

    RectTransform& root;
    std::vector<UiParticle> live;
};

TEST_F(UiParticles, HomingParticlesEndOnTheTargetAndReportEachArrivalOnceInBirthOrder) {
    UiParticleSettings settings;
    settings.emitCount = 3;
    settings.emitTime = 0.3f; // births at 0, 0.1 and 0.2 s
    settings.attractDelay = 0.2f;
    // Particle i arrives at i * 0.1 + 0.2 + 0.3 s, so arrivals fall at 0.5, 0.6 and 0.7 s.
    settings.attractTime = 0.3f;
    UiParticleEmitter& coins = Emitter(settings, {-300, -600});
    RectTransform& icon = Box("Icon", root, {300, 800}, {80, 80});
    coins.SetAttractorTarget(&icon);
    std::vector<int> arrivals;
    int started = 0;
    const Subscription onStart = coins.Started.Subscribe([&] { ++started; });
    const Subscription onArrival =
        coins.ParticleReachedTarget.Subscribe([&](int i) { arrivals.push_back(i); });

    coins.Play();
    EXPECT_EQ(started, 1);
    Tick(29); // just short of 0.5 s: nothing has arrived yet
    EXPECT_TRUE(arrivals.empty());
    coins.LiveParticles(live);
    ASSERT_EQ(live.size(), 3u);
    const glm::vec2 target(600.f, 1400.f); // the icon in the emitter's space
    EXPECT_LT(glm::distance(live[0].position, target), 40.f) << "the first coin is nearly there";
    // Now 37 frames, about 0.62 s: past the second arrival but not the third.
    Tick(8);
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1}));
    // At 47 frames, about 0.78 s, the last particle is home and the emitter has stopped by itself.
    Tick(10);
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(coins.IsPlaying());
    coins.LiveParticles(live);
    EXPECT_TRUE(live.empty());
}

TEST_F(UiParticles, FreeParticlesFallAndDieAfterTheirLifetime) {
    UiParticleSettings settings;
    settings.emitCount = 20;
    settings.lifetime = 1.f;
    settings.gravity = 800.f;
    settings.speed = 0.f;
    UiParticleEmitter& confetti = Emitter(settings, {0, 0});
    confetti.Play();
    Tick(30);
    confetti.LiveParticles(live);
    ASSERT_EQ(live.size(), 20u);
    // Half a second of fall from rest is 0.5 * 800 * 0.25 = 100 units down.
    EXPECT_NEAR(live[0].position.y, -0.5f * 800.f * 0.25f, 1.f);
    // 61 frames is just over the one-second lifetime.
    Tick(31);
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.LiveParticles(live);
    EXPECT_TRUE(live.empty());
}

} // namespace
} // namespace clawline::engine
