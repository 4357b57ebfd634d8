#include "engine/core/Ref.hpp"
#include "engine/EngineFixture.hpp"

namespace clawline::engine {
namespace {

using RefTest = EngineFixture;

TEST_F(RefTest, AStaleRefReadsNullOnceItsSlotHoldsAnotherObject) {
    Ref<GameObject> stale = GameObject::Create("first");
    const ObjectHandle gone = stale.Handle();
    GameObject::Destroy(*stale);
    Tick();
    // Slots are reused last-freed first: a few new objects are enough to land on the old one.
    GameObject* heir = nullptr;
    for (int i = 0; i < 8 && !heir; ++i) {
        GameObject& made = GameObject::Create("next");
        if (made.Handle().slot == gone.slot) {
            heir = &made;
        }
    }
    ASSERT_NE(heir, nullptr) << "the freed slot was not reused, so this test shows nothing";
    EXPECT_NE(heir->Handle().generation, gone.generation);
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(*heir).Get(), heir);
}

} // namespace
} // namespace clawline::engine
