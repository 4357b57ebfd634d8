/*
 * Checks when a component's hooks run, when a destroyed object really goes, and how transforms
 * keep their place and their angles. Recorder components write their hooks into one shared
 * journal, and the tests compare it with the expected order after driving frames with Tick.
 * Because that journal outlives a test, a test that compares it clears it first. Creation and
 * activation act at once, while Start waits for a frame and destruction for the end of one. The
 * last test needs no engine and works on the static angle conversions alone.
 */
#include "engine/EngineFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"

#include <stdexcept>

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

// At file scope so that it outlives the fixture's engine: objects still alive when an engine goes
// run OnDestroy then, after the test body. Clearing at the start of a test, not at its end,
// removes those entries as well.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}

protected:
    void Awake() override { journal.push_back(_name + ".Awake"); }
    void OnEnable() override { journal.push_back(_name + ".OnEnable"); }
    void Start() override { journal.push_back(_name + ".Start"); }
    void Update() override { journal.push_back(_name + ".Update"); }
    void LateUpdate() override { journal.push_back(_name + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(_name + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(_name + ".OnDestroy"); }

private:
    std::string _name;
};

// Creates an object in the middle of the update pass. The flag keeps it to one, or a second "late"
// would join in frame 2 and upset the journal.
class Spawner : public Component {
protected:
    void Update() override {
        if (!_spawned) {
            _spawned = true;
            GameObject::Create("late").AddComponent<Recorder>("late");
        }
    }

private:
    bool _spawned = false;
};

class Failing : public Component {
protected:
    void Awake() override { throw std::runtime_error("the sound device is gone"); }
};

using ObjectLifetime = EngineFixture;

TEST_F(ObjectLifetime, AFailingHookIsLoggedUnderItsKindsOwnName) {
    Log::ClearRecent();
    // Awake runs inside AddComponent and throws there. The exception must be caught on the way and
    // logged, since one that reached the test would fail it.
    GameObject::Create("Speaker").AddComponent<Failing>();
    EXPECT_TRUE(Log::RecentContains(R"(Failing on "Speaker" failed: the sound device is gone)"));
    // On compilers with the Itanium ABI, a raw type name starts with N for nested and 8 for the
    // length of "clawline". Finding that in the log would mean the name was printed without being
    // made readable.
    EXPECT_FALSE(Log::RecentContains("N8clawline"));
}

TEST_F(ObjectLifetime, HooksRunInCreationOrderAndNewComponentsWaitForTheNextFrame) {
    journal.clear();
    GameObject::Create("a").AddComponent<Recorder>("a");
    // Placed between a and b so that the new object appears while the pass is halfway: after a's
    // Update and before b's.
    GameObject::Create("spawner").AddComponent<Spawner>();
    GameObject::Create("b").AddComponent<Recorder>("b");
    Tick();
    Tick();
    // "late" is awoken and enabled on the spot, but gets no Start, Update or LateUpdate in frame
    // 1. In frame 2 it starts first, then updates after b, because it was created last.
    const std::vector<std::string> expected{
        "a.Awake",       "a.OnEnable",   "b.Awake",        "b.OnEnable", // on creation
        "a.Start",       "b.Start",      "a.Update",       "late.Awake",
        "late.OnEnable", "b.Update",     "a.LateUpdate",   "b.LateUpdate", // frame 1
        "late.Start",    "a.Update",     "b.Update",       "late.Update",
        "a.LateUpdate",  "b.LateUpdate", "late.LateUpdate"}; // frame 2
    EXPECT_EQ(journal, expected);
}

TEST_F(ObjectLifetime, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesRefs) {
    journal.clear();
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    Ref<Recorder> recorder = child.AddComponent<Recorder>("child");
    Ref<GameObject> parentRef = parent;
    // Drops the Awake and OnEnable entries, so that the comparison below sees what the destroy
    // caused and nothing else.
    journal.clear();

    GameObject::Destroy(parent);
    EXPECT_TRUE(recorder) << "still there until the frame ends";
    Tick();
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(parentRef);
    // Destroying the parent takes the child along. Its hooks run once, OnDisable before OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(FindGameObject("child", true), nullptr);
}

TEST_F(ObjectLifetime, WhatArrivesUnderADyingObjectBeforeTheFrameEndsGoesWithIt) {
    GameObject& parent = GameObject::Create("parent");
    // Asked for before the children exist: a list of the subtree taken at this moment would miss
    // everything added below.
    GameObject::Destroy(parent);
    // Made, moved under or added to the parent after it was asked to go, and before it goes.
    Ref<GameObject> made = GameObject::Create("made", &parent.GetTransform());
    // Two levels down, so looking at the dying object's direct children alone is not enough.
    Ref<GameObject> grandchild = GameObject::Create("grandchild", &made->GetTransform());
    GameObject& moved = GameObject::Create("moved");
    // This one began outside the parent, so the place it has when the frame ends decides its fate,
    // not the place where it was made.
    moved.GetTransform().SetParent(&parent.GetTransform());
    Ref<GameObject> movedRef = moved;
    journal.clear();
    Ref<Recorder> added = parent.AddComponent<Recorder>("added");
    Ref<Recorder> below = grandchild->AddComponent<Recorder>("below");
    Tick();
    EXPECT_FALSE(made);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(movedRef);
    EXPECT_FALSE(added);
    EXPECT_FALSE(below);
    EXPECT_EQ(FindGameObject("made", true), nullptr);
    Tick(); // nothing left points at the freed parent (ASan reads the walks)
}

TEST_F(ObjectLifetime, DeactivationDisablesTheSubtreeAndAwakeWaitsForActivation) {
    journal.clear();
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    // Switches off the root alone. The child is inactive through its ancestor, and that is enough
    // to hold back Awake.
    root.SetActive(false);
    child.AddComponent<Recorder>("child");
    EXPECT_TRUE(journal.empty()) << "an inactive object is not awoken";
    root.SetActive(true);
    root.SetActive(false);
    // Awake comes with the first activation and directly before OnEnable. Switching off again
    // gives OnDisable but no OnDestroy, as the component lives on.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.OnDisable"}));
    // The root is inactive again here, so the plain search passes over the child's component.
    // Passing true includes inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(ObjectLifetime, WorldPositionStaysWhenReparented) {
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetPosition({1.f, 2.f, 3.f});
    parent.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
    GameObject& child = GameObject::Create("child");
    child.GetTransform().SetPosition({5.f, 0.f, 0.f});
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_NEAR(child.GetTransform().Position().x, 5.f, 1e-5f);
    // The parent stands at x = 1 with a scale of 2, so world x = 5 becomes (5 - 1) / 2 = 2
    // locally.
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2.f, 1e-5f);
    EXPECT_EQ(parent.GetTransform().Find("child"), &child.GetTransform());
    // Hanging the parent under its own child would close a loop, and a walk up the parents would
    // not end.
    EXPECT_THROW(parent.GetTransform().SetParent(&child.GetTransform()), InvalidOperationException);
}

} // namespace
} // namespace clawline::engine

namespace clawline::engine {
namespace {

TEST(TransformEuler, AnglesRoundTripAndTurnAboutZThenXThenY) {
    const glm::vec3 cases[] = {
        {0.f, 0.f, 0.f}, {30.f, 0.f, 0.f}, {0.f, 270.f, 0.f}, {10.f, 20.f, 30.f}, {350.f, 100.f, 200.f}};
    for (const glm::vec3& degrees : cases) {
        const glm::vec3 back = Transform::RotationToEuler(Transform::EulerToRotation(degrees));
        const glm::quat again = Transform::EulerToRotation(back);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        // Comparing rotations also allows angles that differ in number but turn the same way.
        EXPECT_NEAR(std::abs(glm::dot(again, Transform::EulerToRotation(degrees))), 1.f, 1e-5f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.f);
            EXPECT_LT(back[axis], 360.f);
        }
    }
    // A pitch of 90 tips forward (+z) down to -y, and the yaw that follows leaves it there.
    const glm::vec3 forward = Transform::EulerToRotation({90.f, 90.f, 0.f}) * glm::vec3(0.f, 0.f, 1.f);
    // This fixes the order. With the yaw first, forward would turn to +x, the pitch about x would
    // leave it there, and y would be 0.
    EXPECT_NEAR(forward.y, -1.f, 1e-5f);
    const glm::vec3 right = Transform::EulerToRotation({0.f, 90.f, 0.f}) * glm::vec3(0.f, 0.f, 1.f);
    EXPECT_NEAR(right.x, 1.f, 1e-5f) << "a yaw of 90 turns forward to +x";
}

} // namespace
} // namespace clawline::engine
