/*
 * Checks two promises of the world: components update in creation order even when they are
 * switched on or off during the pass, and look-ups by type keep up with objects that are added,
 * hidden or destroyed. Each Mover writes its name to a shared list as it updates and can switch
 * one other component off or on in the same call.
 */
#include "engine/EngineFixture.hpp"
#include "engine/scene/World.hpp"

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

// Shared by all the tests, so it is cleared just before each tick whose order is checked.
std::vector<std::string> calls;

class Mover : public Component {
public:
    explicit Mover(std::string name) : name(std::move(name)) {}
    std::string name;
    Component* disableInUpdate = nullptr;
    Component* enableInUpdate = nullptr;

protected:
    void Update() override {
        calls.push_back(name);
        if (disableInUpdate) {
            disableInUpdate->SetEnabled(false);
        }
        if (enableInUpdate) {
            enableInUpdate->SetEnabled(true);
        }
    }
};

// Adds nothing but a type of its own, to tell look-ups by base class from look-ups by derived
// class.
class Still : public Mover {
public:
    using Mover::Mover;
};

using FramePasses = EngineFixture;

TEST_F(FramePasses, EnablingAndDisablingInAPassKeepCreationOrder) {
    Mover& a = GameObject::Create("a").AddComponent<Mover>("a");
    Mover& b = GameObject::Create("b").AddComponent<Mover>("b");
    Mover& c = GameObject::Create("c").AddComponent<Mover>("c");
    Mover& d = GameObject::Create("d").AddComponent<Mover>("d");
    Tick();
    // b goes dark and comes back: it keeps its place before c.
    b.SetEnabled(false);
    b.SetEnabled(true);
    calls.clear();
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));

    // c starts the frame off; in the pass a turns d off and b turns c on again, both before their turns.
    c.SetEnabled(false);
    a.disableInUpdate = &d;
    b.enableInUpdate = &c;
    calls.clear();
    Tick();
    // d is switched off before its turn and so misses this frame, while c is switched on before
    // its turn and still gets it.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FramePasses, LookUpsByTypeSeeLaterComponentsInOrderAndDropDestroyedAndHiddenOnes) {
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Mover>("first");
    std::vector<Mover*> found;
    // Asked once before the later components exist, so that the next look-up must pick up ones
    // added after a first query.
    engine.GetWorld().FindComponents(found, false);
    ASSERT_EQ(found.size(), 1u);

    GameObject& hidden = GameObject::Create("hidden");
    hidden.AddComponent<Still>("hidden");
    hidden.SetActive(false);
    GameObject& last = GameObject::Create("last");
    last.AddComponent<Still>("last");
    found.clear();
    // With true, components on inactive objects are found as well, in their place by creation
    // order.
    engine.GetWorld().FindComponents(found, true);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1]->name, "hidden");
    EXPECT_EQ(found[2]->name, "last");
    // Asking for the base type finds a derived component, but a plain Mover is not found as a
    // Still.
    EXPECT_EQ(last.GetComponent<Mover>(), found[2]);
    EXPECT_EQ(first.GetComponent<Still>(), nullptr);

    GameObject::Destroy(first);
    // Destruction takes effect at the end of a frame, so a tick has to pass before the look-ups
    // drop the object.
    Tick();
    std::vector<Still*> still;
    engine.GetWorld().FindComponents(still, false);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0]->name, "last");
    found.clear();
    engine.GetWorld().FindComponents(found, false);
    EXPECT_EQ(found, (std::vector<Mover*>{still[0]}));
}

} // namespace
} // namespace clawline::engine
