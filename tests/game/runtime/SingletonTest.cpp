/*
 * Checks the two singleton bases and the text of the exception for missing data.
 * SingletonComponent gives its instance while exactly one exists and null otherwise, whereas
 * SingletonDDOL keeps the first copy in the persistent scene and lets a later one destroy itself.
 */
#include "game/runtime/SingletonComponent.hpp"

#include "engine/EngineFixture.hpp"
#include "game/runtime/NoDataException.hpp"

namespace clawline::game {
namespace {

class Combo final : public SingletonComponent<Combo> {};

class Controller final : public SingletonDDOL<Controller> {
public:
    int awakenings = 0;

protected:
    void OnAwake() override { ++awakenings; }
};

using Singletons = engine::EngineFixture;

TEST_F(Singletons, NoneWhileTwoExistAndTheSurvivorIsFoundAgain) {
    EXPECT_EQ(Combo::Instance(), nullptr);
    engine::GameObject& first = engine::GameObject::Create("first");
    first.SetActive(false);
    Combo& one = first.AddComponent<Combo>();
    EXPECT_EQ(Combo::Instance(), &one) << "inactive ones count";
    engine::GameObject::Destroy(first);
    // Destruction is completed by the tick; without it the first Combo could still count beside
    // the second.
    Tick();
    Combo& two = engine::GameObject::Create("second").AddComponent<Combo>();
    Combo& three = engine::GameObject::Create("third").AddComponent<Combo>();
    // Two candidates give null, not the older one.
    EXPECT_EQ(Combo::Instance(), nullptr);
    engine::GameObject::Destroy(three.gameObject());
    Tick();
    EXPECT_EQ(Combo::Instance(), &two);
}

TEST_F(Singletons, ASecondKeptCopyDestroysItselfAndTheFirstStays) {
    Controller& first = engine::GameObject::Create("controller").AddComponent<Controller>();
    // Held as a Ref because the copy is gone after the tick, when a plain reference would dangle.
    engine::Ref<Controller> second = engine::GameObject::Create("copy").AddComponent<Controller>();
    Tick();
    EXPECT_FALSE(second);
    EXPECT_EQ(Controller::Instance(), &first);
    EXPECT_EQ(first.awakenings, 1);
    EXPECT_TRUE(first.gameObject().GetScene()->IsPersistent());
}

TEST(NoDataException, NamesTheKeyAndTheCollectionAndNothingElse) {
    EXPECT_STREQ(NoDataException(7, "_levelSpecifications").what(),
                 "No entry found for 7 in _levelSpecifications");
    EXPECT_STREQ(NoDataException("Rocket", "BallSpecifications").what(),
                 "No entry found for Rocket in BallSpecifications");
}

} // namespace
} // namespace clawline::game
