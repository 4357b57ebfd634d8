/*
 * Checks time scale, environment lookup and the level's environment against the running services.
 * The tests that need game objects run in the engine fixture, where components live on created
 * objects and frames are ticked by hand. The configuration test needs no engine world: it builds
 * one configuration in code and reads another from a JSON asset.
 */
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemManager.hpp"
#include "game/services/TimeManager.hpp"

#include "engine/EngineFixture.hpp"
#include "engine/time/Time.hpp"

namespace clawline::game {
namespace {

using TimeService = engine::EngineFixture;

TEST_F(TimeService, ResumingRestoresTheLastScaleThatWasSet) {
    auto& time = engine::GameObject::Create("time").AddComponent<TimeManager>();
    time.SetTimeScale(0.5f);
    // The stop has to come after the scale is set: the engine's scale drops to 0 while 0.5 must be
    // kept for the restart. A restart that went back to a fixed 1 would fail the last check.
    time.StopTime();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    time.StartTime();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST(EnvironmentConfiguration, TheFirstOfTwoSpecificationsWithOneIdIsUsedAndAMissIsNamed) {
    // Both entries carry the same id and differ in colour, so a red of 1 proves the first was
    // found and a red of 0 would mean the second.
    EnvironmentSpecification first{EnvironmentId::EnvironmentId2, {1.f, 0.f, 0.f, 1.f}, {}, {}};
    EnvironmentSpecification second{EnvironmentId::EnvironmentId2, {0.f, 1.f, 0.f, 1.f}, {}, {}};
    const auto config =
        EnvironmentSystemConfiguration::FromSpecifications({first, second}, "Environment/Floor");
    EXPECT_EQ(config.GetSpecificationOfEnvironment(EnvironmentId::EnvironmentId2).ConveyorColor.r, 1.f);
    try {
        config.GetSpecificationOfEnvironment(EnvironmentId::EnvironmentId4);
        // Reached when the lookup returns instead of throwing. An exception of an unrelated type
        // would pass the catch below and fail the test as well.
        FAIL();
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(),
                     "No entry for EnvironmentId [EnvironmentId4] in [EnvironmentSpecifications]");
    }
    const auto real = EnvironmentSystemConfiguration::Load(
        engine::AssetNode::ReadFile("EnvironmentSystemConfiguration.json"));
    EXPECT_EQ(real.EnvironmentSpecifications().size(), 4u);
}

// The conveyor asks for the environment of the level being played: before a level has named one, and once
// that level is gone, there is none to give.
TEST_F(TimeService, TheEnvironmentIsAnErrorWhileNoLevelThatNamedOneLives) {
    EXPECT_THROW(EnvironmentSystemManager::CurrentEnvironment(), engine::InvalidOperationException);
    engine::GameObject& level = engine::GameObject::Create("level");
    // The component passed in ties the environment to the level object's life; it is a TimeManager
    // because some component is needed, not for its time functions.
    EnvironmentSystemManager::SetLevelEnvironment(level.AddComponent<TimeManager>(),
                                                  EnvironmentId::EnvironmentId2);
    engine::GameObject::Destroy(level);
    Tick();
    EXPECT_THROW(EnvironmentSystemManager::CurrentEnvironment(), engine::InvalidOperationException);
}

} // namespace
} // namespace clawline::game
