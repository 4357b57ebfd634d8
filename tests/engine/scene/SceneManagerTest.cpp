/*
 * Drives asynchronous scene loads and unloads one frame at a time and checks what can be seen
 * after each. The fixture registers a "Gameplay" scene whose builder creates one object, "level",
 * so finding that object proves the scene was built. A load or unload hands back an operation at
 * once, but its effect shows only after two ticks. The tests therefore look at progress, the
 * active scene and operation ids between ticks, and their tick counts matter.
 */
#include "engine/EngineFixture.hpp"
#include "engine/core/Ref.hpp"

namespace clawline::engine {
namespace {

class Scenes : public EngineFixture {
protected:
    Scenes() {
        engine.Scenes().RegisterScene("Gameplay", [](Scene&) { GameObject::Create("level"); });
    }
};

TEST_F(Scenes, AnAsynchronousLoadCompletesInALaterFrameWithProgress) {
    SceneManager& scenes = engine.Scenes();
    AsyncOperation& load = scenes.LoadSceneAsync("Gameplay", LoadSceneMode::Additive);
    bool completed = false;
    load.OnCompleted([&](AsyncOperation& op) {
        completed = true;
        EXPECT_EQ(op.Progress(), 1.f);
    });
    EXPECT_FALSE(completed);
    EXPECT_EQ(load.Progress(), 0.f);
    // The first tick only moves progress above 0; the second builds the scene and runs the
    // callback.
    Tick();
    EXPECT_FALSE(completed);
    EXPECT_GT(load.Progress(), 0.f);
    Tick();
    EXPECT_TRUE(completed);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Test") << "an additive load leaves the active scene";
    ASSERT_NE(FindGameObject("level"), nullptr);
    EXPECT_EQ(FindGameObject("level")->GetScene()->Name(), "Gameplay");
}

TEST_F(Scenes, ASingleLoadUnloadsTheOthersButKeepsPersistentObjects) {
    SceneManager& scenes = engine.Scenes();
    // Refs are used because the object behind one may be destroyed; the Ref then tests false.
    Ref<GameObject> kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(*kept);
    Ref<GameObject> dropped = GameObject::Create("dropped");
    scenes.LoadSceneAsync("Gameplay", LoadSceneMode::Single);
    Tick(2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Gameplay");
    EXPECT_EQ(scenes.GetSceneByName("Test"), nullptr);

    scenes.UnloadSceneAsync("Gameplay");
    Tick(2);
    EXPECT_EQ(FindGameObject("level"), nullptr);
    EXPECT_EQ(scenes.ActiveScene(), nullptr);
}

TEST_F(Scenes, AnOperationIdNamesNothingOnceItsOperationHasGoneEvenWhenItsSlotIsReused) {
    SceneManager& scenes = engine.Scenes();
    // The id is copied out, since the operation itself is gone by the last lookups.
    const SceneOperationId load = scenes.LoadSceneAsync("Gameplay", LoadSceneMode::Additive).Id();
    EXPECT_EQ(scenes.FindOperation(SceneOperationId{}), nullptr) << "the empty id names nothing";
    Tick(2);
    ASSERT_NE(scenes.FindOperation(load), nullptr) << "kept to the end of the frame it completed in";
    EXPECT_TRUE(scenes.FindOperation(load)->IsDone());
    Tick();
    EXPECT_EQ(scenes.FindOperation(load), nullptr);

    AsyncOperation& unload = scenes.UnloadSceneAsync("Gameplay");
    // With equal slots, the ids must differ in something else for the old one to find nothing.
    ASSERT_EQ(unload.Id().slot, load.slot) << "the freed slot is taken again";
    EXPECT_EQ(scenes.FindOperation(load), nullptr) << "the old id does not name the new operation";
    EXPECT_EQ(scenes.FindOperation(unload.Id()), &unload);
}

TEST_F(Scenes, UnknownScenesFailAtOnce) {
    EXPECT_THROW(engine.Scenes().LoadSceneAsync("Nowhere", LoadSceneMode::Single), ArgumentException);
    EXPECT_THROW(engine.Scenes().UnloadSceneAsync("Gameplay"), ArgumentException);
}

} // namespace
} // namespace clawline::engine
