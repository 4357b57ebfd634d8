/*
 * Registers small systems under a shared name and instantiates the template stored at "Systems/"
 * plus that name, to see which set-up it holds. Registering a name again must throw and keep the
 * first set-up, while ReplaceSystem must swap it. The last test runs the game's own registration
 * under the same rule.
 */
#include "game/content/SystemTemplate.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/Component.hpp"
#include "game/content/GameBootstrap.hpp"

#include <gtest/gtest.h>

namespace clawline::game::content {
namespace {

// Two empty components that serve as markers: the one found on the instantiated object tells which
// registration built it.
struct First final : engine::Component {};
struct Second final : engine::Component {};

TEST(SystemTemplates, ASecondSystemOfTheSameNameIsRefusedAndTheFirstStays) {
    engine::Engine engine;
    engine::ResourceStore& resources = engine.Resources();
    RegisterSystem<First>(resources, "Chain");
    // The exception is caught by hand so that its message can be compared too; FAIL is reached
    // only if nothing was thrown.
    try {
        RegisterSystem<Second>(resources, "Chain");
        FAIL() << "the second registration was taken";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "The system template \"Systems/Chain\" is registered twice");
    }
    engine::GameObject& made = engine::Instantiate(resources.Load<engine::Template>("Systems/Chain"));
    EXPECT_NE(made.GetComponent<First>(), nullptr);
    EXPECT_EQ(made.GetComponent<Second>(), nullptr);
}

TEST(SystemTemplates, AStandInReplacesTheSystemOnPurpose) {
    engine::Engine engine;
    engine::ResourceStore& resources = engine.Resources();
    RegisterSystem<First>(resources, "Chain");
    ReplaceSystem(resources, "Chain", [](engine::GameObject& object) { object.AddComponent<Second>(); });
    engine::GameObject& made = engine::Instantiate(resources.Load<engine::Template>("Systems/Chain"));
    EXPECT_EQ(made.Name(), "Chain");
    EXPECT_EQ(made.GetComponent<First>(), nullptr);
    EXPECT_NE(made.GetComponent<Second>(), nullptr);
}

TEST(SystemTemplates, TheGameRegistersEachOfItsSystemsOnce) {
    engine::Engine engine;
    // A repeated name throws, so getting through the whole registration shows that no system is
    // registered twice.
    EXPECT_NO_THROW(GameBootstrap::RegisterContent(engine));
    EXPECT_TRUE(engine.Resources().Has("Systems/ZumaSystemManager"));
}

} // namespace
} // namespace clawline::game::content
