/*
 * Plays the canned toy motions and uses the layer helpers on the engine fixture, then checks the
 * state they leave behind. A motion is started with a completion callback and played out by
 * ticking, so its end position, scale and callback are checked only after enough ticks. Within a
 * test the motions reuse one toy, so the second starts from where the first left it.
 */
#include "game/utils/MotionAnimations.hpp"

#include "engine/EngineFixture.hpp"
#include "game/utils/LayerConstants.hpp"
#include "game/utils/SceneObjectExtensions.hpp"

namespace clawline::game {
namespace {

using CannedMotions = engine::EngineFixture;

TEST_F(CannedMotions, JumpsLandOnTheTargetWithTheScaleTheyStartedWith) {
    engine::GameObject& toy = engine::GameObject::Create("toy");
    // A starting scale other than 1 tells a jump that returns to the toy's own scale from one that
    // resets it to 1.
    toy.GetTransform().SetLocalScale(glm::vec3(0.5f));
    engine::GameObject& box = engine::GameObject::Create("box");
    box.GetTransform().SetPosition({4.f, 1.f, -2.f});
    bool faceFrontDone = false;
    MotionAnimations::JumpToTargetWithFaceFront(toy, box.GetTransform(), 0.5f, [&] { faceFrontDone = true; });
    Tick(40);
    EXPECT_TRUE(faceFrontDone);
    EXPECT_NEAR(glm::distance(toy.GetTransform().Position(), glm::vec3(4.f, 1.f, -2.f)), 0.f, 1e-4f);
    EXPECT_EQ(toy.GetTransform().LocalScale(), glm::vec3(0.5f));

    bool scaledDone = false;
    MotionAnimations::JumpToTargetWithScale(toy, {0.f, 0.f, 3.f}, [&] { scaledDone = true; });
    Tick(15); // at the top of the jump the toy is bigger
    EXPECT_GT(toy.GetTransform().LocalScale().x, 0.5f);
    Tick(25);
    EXPECT_TRUE(scaledDone);
    EXPECT_NEAR(glm::distance(toy.GetTransform().Position(), glm::vec3(0.f, 0.f, 3.f)), 0.f, 1e-4f);
    EXPECT_EQ(toy.GetTransform().LocalScale(), glm::vec3(0.5f));
}

TEST_F(CannedMotions, TheJellyJumpComesBackToRestAndTheScatterEndsOnItsPoint) {
    engine::GameObject& toy = engine::GameObject::Create("toy");
    int done = 0;
    // The scatter below adds to the same counter, so the final check for 2 covers both callbacks
    // and would also catch one that ran twice.
    MotionAnimations::ScaleWithJellyJumpBounce(toy, [&] { ++done; });
    Tick(30);
    EXPECT_GT(toy.GetTransform().LocalScale().x, 1.f) << "squashed wide on landing";
    Tick(50);
    EXPECT_NEAR(toy.GetTransform().LocalScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(toy.GetTransform().Position().y, 0.f, 1e-4f);
    MotionAnimations::ScatterAroundAndDestroy(toy, {2.f, 0.5f, -1.f}, [&] { ++done; });
    Tick(70);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(glm::distance(toy.GetTransform().Position(), glm::vec3(2.f, 0.5f, -1.f)), 0.f, 1e-4f);
}

TEST_F(CannedMotions, LayersReachInactiveChildrenAndTheClawMaskHoldsItsTwoLayers) {
    engine::GameObject& parent = engine::GameObject::Create("parent");
    engine::GameObject& child = engine::GameObject::Create("child", &parent.GetTransform());
    // The child is switched off so that a walk over active objects alone would miss it and leave
    // it on layer 0.
    child.SetActive(false);
    SceneObjectExtensions::CustomSetLayer(parent, 6, false);
    EXPECT_EQ(child.Layer(), 0);
    SceneObjectExtensions::CustomSetLayer(parent, 6, true);
    EXPECT_EQ(child.Layer(), 6);

    // Initialize has to come before the mask is read. The expected value joins one bit for each of
    // the two named layers.
    LayerConstants::Initialize();
    EXPECT_EQ(LayerConstants::ClawInteractorLayerMask(),
              engine::Layers::MaskOf(engine::Layers::NameToLayer("Ball")) |
                  engine::Layers::MaskOf(engine::Layers::NameToLayer("ClawBlocker")));
}

} // namespace
} // namespace clawline::game
