/*
 * Checks that the static accessors for clock, resources and world follow the one running engine.
 * They must lead to that engine's own parts while it lives, stay with it when a second engine is
 * refused, and throw once it has ended. An engine started afterwards takes over the same
 * accessors.
 */
#include "engine/host/Engine.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace clawline::engine {
namespace {

// What answers for the running engine, each called as game code would.
const std::vector<std::pair<std::string, std::function<void()>>>& RunningParts() {
    // Each entry pairs a label for failure messages with a call that needs a running engine. The
    // same list must throw after an engine ends and work once another runs.
    static const std::vector<std::pair<std::string, std::function<void()>>> parts = {
        {"the clock", [] { Time::DeltaTime(); }},
        {"the resource store", [] { Resources::Store(); }},
        {"the world", [] { World::Current(); }},
        {"a new object", [] { GameObject::Create("Late"); }},
    };
    return parts;
}

TEST(Engine, HandsItsOwnPartsOutWhileItRunsAndObjectsKnowTheirWorld) {
    Engine engine;
    engine.Scenes().RegisterScene("Test", [](Scene&) {});
    engine.Scenes().LoadScene("Test");
    // Addresses are compared, since an equal copy would not prove that the parts are shared.
    EXPECT_EQ(&Time::CurrentClock(), &engine.GetClock());
    EXPECT_EQ(&Resources::Store(), &engine.Resources());
    EXPECT_EQ(&World::Current(), &engine.GetWorld());
    World& world = engine.GetWorld();
    EXPECT_EQ(&world.Scenes(), &engine.Scenes());
    EXPECT_EQ(&world.Routines(), &engine.Routines());
    EXPECT_EQ(&world.GetInput(), &engine.GetInput());
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    EXPECT_EQ(&parent.GetWorld(), &world);
    EXPECT_EQ(&child.GetWorld(), &world);
}

TEST(Engine, ASecondEngineFailsAndLeavesTheFirstOneItsParts) {
    Engine first;
    // The constructor throws, so no second object exists and its destructor never runs. The checks
    // below show that the failed attempt did not replace what the first engine had set.
    EXPECT_THROW(Engine second, InvalidOperationException);
    EXPECT_EQ(&Time::CurrentClock(), &first.GetClock());
    EXPECT_EQ(&Resources::Store(), &first.Resources());
    EXPECT_EQ(&World::Current(), &first.GetWorld());
    EXPECT_EQ(&Engine::Current(), &first);
}

TEST(Engine, OnceEndedNothingAnswersForItAndANewOneHandsOutItsOwn) {
    { Engine ended; }
    // The engine in the block above was already destroyed at its closing brace.
    EXPECT_FALSE(World::Exists());
    for (const auto& [part, use] : RunningParts()) {
        EXPECT_THROW(use(), InvalidOperationException) << part;
    }
    Engine next;
    next.Scenes().RegisterScene("Test", [](Scene&) {});
    next.Scenes().LoadScene("Test");
    for (const auto& [part, use] : RunningParts()) {
        EXPECT_NO_THROW(use()) << part;
    }
    EXPECT_EQ(&World::Current(), &next.GetWorld());
}

} // namespace
} // namespace clawline::engine
