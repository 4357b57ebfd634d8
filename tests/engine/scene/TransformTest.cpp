#include "engine/scene/Transform.hpp"
#include "engine/EngineFixture.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace clawline::engine {
namespace {

// The world matrix and rotation made from the local values parent by parent, the way a transform made them
// before it kept them: a kept one that missed a move differs from these.
glm::mat4 Composed(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? Composed(*parent) * transform.LocalMatrix() : transform.LocalMatrix();
}
glm::quat ComposedRotation(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? ComposedRotation(*parent) * transform.LocalRotation() : transform.LocalRotation();
}

// A crane arm: a base, a boom on it, a hook on the boom, and a second boom beside the first.
class TransformTest : public EngineFixture {
protected:
    TransformTest() {
        boom.SetParent(&base);
        hook.SetParent(&boom);
        otherBoom.SetParent(&base);
        base.SetLocalPosition({1.f, 2.f, 3.f});
        base.SetLocalEulerAngles({10.f, 20.f, 30.f});
        boom.SetLocalPosition({0.f, 4.f, 0.f});
        boom.SetLocalScale({2.f, 1.f, 0.5f});
        hook.SetLocalPosition({0.5f, 0.f, 3.f});
        hook.SetLocalEulerAngles({0.f, 45.f, 0.f});
        otherBoom.SetLocalPosition({-3.f, 1.f, 0.f});
        otherBoom.SetLocalEulerAngles({0.f, 0.f, 90.f});
    }
    void ExpectUpToDate(const std::string& step) {
        for (const Transform* at : {&base, &boom, &hook, &otherBoom}) {
            const std::string what = step + ": " + at->gameObject().Name();
            EXPECT_EQ(at->LocalToWorldMatrix(), Composed(*at)) << what;
            EXPECT_EQ(at->WorldToLocalMatrix(), glm::inverse(Composed(*at))) << what;
            EXPECT_EQ(at->Rotation(), ComposedRotation(*at)) << what;
        }
    }
    Transform& base = GameObject::Create("base").GetTransform();
    Transform& boom = GameObject::Create("boom").GetTransform();
    Transform& hook = GameObject::Create("hook").GetTransform();
    Transform& otherBoom = GameObject::Create("other boom").GetTransform();
};

TEST_F(TransformTest, WorldValuesFollowEveryMoveOfTheObjectOrAnAncestor) {
    struct Move {
        std::string name;
        std::function<void()> apply;
    };
    const std::vector<Move> moves = {
        {"base moved",
         [this] {
             base.SetLocalPosition({-2.f, 0.f, 5.f});
         }},
        {"base turned", [this] { base.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"base scaled",
         [this] {
             base.SetLocalScale({3.f, 3.f, 3.f});
         }},
        {"base turned by angles",
         [this] {
             base.SetLocalEulerAngles({0.f, 90.f, 0.f});
         }},
        {"base looks away",
         [this] {
             base.LookAt({10.f, 0.f, -4.f});
         }},
        {"boom put in the world",
         [this] {
             boom.SetPosition({7.f, 7.f, 7.f});
         }},
        {"boom turned in the world",
         [this] {
             boom.SetEulerAngles({30.f, 0.f, 60.f});
         }},
        {"hook placed in the world",
         [this] {
             hook.SetPositionAndRotation({2.f, 1.f, -1.f}, glm::quat(0.5f, 0.5f, 0.5f, 0.5f));
         }},
        {"hook onto the other boom, kept local", [this] { hook.SetParent(&otherBoom, false); }},
        {"hook back onto the boom, kept in place", [this] { hook.SetParent(&boom); }},
        {"boom taken off the base", [this] { boom.SetParent(nullptr, false); }},
    };
    for (const Move& move : moves) {
        ExpectUpToDate(move.name + ", before");
        move.apply();
        ExpectUpToDate(move.name);
        // Whatever the move left under the base must follow the base's next move too.
        base.SetLocalPosition(base.LocalPosition() + glm::vec3(0.25f, -0.5f, 1.f));
        ExpectUpToDate(move.name + ", then the base moved");
    }
}

TEST_F(TransformTest, AMoveReachesChildrenWhoseParentWasReadAlone) {
    // Reading only some of what a transform keeps, at only some levels, must not stop a later move from
    // reaching the levels below.
    ExpectUpToDate("start");
    base.SetLocalPosition({0.f, 1.f, 0.f});
    (void)boom.LocalToWorldMatrix(); // the hook is not read
    base.SetLocalPosition({0.f, 2.f, 0.f});
    EXPECT_EQ(hook.LocalToWorldMatrix(), Composed(hook));
    hook.SetLocalPosition({1.f, 1.f, 1.f});
    (void)hook.Rotation(); // only the turn is made again down the arm
    base.SetLocalEulerAngles({0.f, 0.f, 45.f});
    ExpectUpToDate("after reading only the turn");
}

TEST_F(TransformTest, PlacingInOneStepMatchesMovingThenTurning) {
    Transform& twin = GameObject::Create("twin").GetTransform();
    twin.SetParent(&boom, false);
    const glm::vec3 position{2.f, -1.f, 4.f};
    const glm::quat rotation = glm::angleAxis(1.1f, glm::normalize(glm::vec3(1.f, 2.f, 3.f)));
    hook.SetPositionAndRotation(position, rotation);
    twin.SetPosition(position);
    twin.SetRotation(rotation);
    EXPECT_EQ(hook.LocalPosition(), twin.LocalPosition());
    EXPECT_EQ(hook.LocalRotation(), twin.LocalRotation());
    EXPECT_LT(glm::length(hook.Position() - position), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(hook.Rotation(), rotation)), 1.f - 1e-6f);
}

TEST_F(TransformTest, APlaceUnderAParentAtTheOriginStaysAsItIsUntilTheParentMoves) {
    Transform& belt = GameObject::Create("belt").GetTransform();
    Transform& toy = GameObject::Create("toy").GetTransform();
    toy.SetParent(&belt);
    const glm::vec3 position{2.f, -1.f, 4.f};
    const glm::quat rotation = glm::angleAxis(1.1f, glm::normalize(glm::vec3(1.f, 2.f, 3.f)));
    toy.SetPositionAndRotation(position, rotation);
    EXPECT_EQ(toy.LocalPosition(), position);
    EXPECT_EQ(toy.LocalRotation(), rotation);
    // Once the belt stands elsewhere, the same world place is another local one.
    belt.SetLocalPosition({0.f, 0.f, 3.f});
    belt.SetLocalEulerAngles({0.f, 90.f, 0.f});
    toy.SetPositionAndRotation(position, rotation);
    EXPECT_GT(glm::length(toy.LocalPosition() - position), 1.f);
    EXPECT_LT(glm::length(toy.Position() - position), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(toy.Rotation(), rotation)), 1.f - 1e-6f);
    EXPECT_LT(std::abs(glm::dot(toy.LocalRotation(), rotation)), 0.99f);
}

} // namespace
} // namespace clawline::engine
