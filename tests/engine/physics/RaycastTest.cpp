/*
 * Casts rays at sphere and box colliders whose distances can be worked out by hand. The tests
 * cover layer masks, ordering by distance, active and enabled state, and how scale, rotation and
 * centre offsets carry into the world. Expected distances are measured to the surface, not to the
 * object's centre. The layer name table that the masks are built from is checked here too.
 */
#include "engine/EngineFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

constexpr glm::vec3 Forward{0.f, 0.f, 1.f};

class RaycastTest : public EngineFixture {
protected:
    // The position is set after parenting and in world space, so a scaled parent does not shift
    // the ball: under a z scale of 0.5 it still sits at z = 10.
    SphereCollider& MakeBall(const char* name, glm::vec3 position, float radius, int layer = Layers::Default,
                             Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        SphereCollider& collider = object.AddComponent<SphereCollider>();
        collider.SetRadius(radius);
        return collider;
    }
    // Preserves the order of the hits, so comparing names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }
};

// Unknown names give -1, and matching is case-sensitive: "Ball" is 6 but "ball" is unknown.
TEST(Layers, NamesAndMasks) {
    const std::vector<std::pair<std::string, int>> named{
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
        {"Ball", 6},    {"ClawBlocker", 7},   {"Rocket", -1},        {"ball", -1}, {"", -1}};
    for (const auto& [name, layer] : named) {
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
        // Only known layers can be mapped back to their names.
        if (layer >= 0) {
            EXPECT_EQ(Layers::LayerToName(layer), name);
        }
    }
    // A mask has one bit per layer, so layers 6 and 7 give 64 + 128 = 192.
    EXPECT_EQ(Layers::GetMask({"Ball", "ClawBlocker"}), (1u << 6) | (1u << 7));
    EXPECT_EQ(Layers::GetMask({"Ball", "Rocket"}), 1u << 6) << "an unknown name adds nothing";
    EXPECT_EQ(Layers::GetMask({}), 0u);
}

TEST_F(RaycastTest, HitsComeNearestFirstOnTheMasksLayers) {
    // Made out of order so that sorting, not creation order, puts them nearest first.
    MakeBall("blocker", {0.f, 0.f, 15.f}, 1.f, Layers::ClawBlocker);
    MakeBall("toy", {0.f, 0.f, 10.f}, 1.f, Layers::Ball);
    MakeBall("plain", {0.f, 0.f, 5.f}, 1.f, Layers::Default);
    MakeBall("ignored", {0.f, 0.f, 20.f}, 1.f, Layers::IgnoreRaycast);
    struct Case {
        LayerMask mask;
        std::vector<std::string> names;
    };
    // The default mask leaves out the Ignore Raycast layer, which is why only the all-layers case
    // reports the last ball.
    const std::vector<Case> cases{
        {Physics::DefaultRaycastLayers, {"plain", "toy", "blocker"}},
        {Physics::AllLayers, {"plain", "toy", "blocker", "ignored"}},
        {Layers::GetMask({"Ball", "ClawBlocker"}), {"toy", "blocker"}},
        {Layers::GetMask({"Ball"}), {"toy"}},
        {Layers::GetMask({"Water"}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 0.f}, Forward, 100.f, c.mask)), c.names) << c.mask;
    }
    // The balls' near surfaces lie at 4, 9, 14 and 19, so a limit of 12 keeps the first two.
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 0.f}, Forward, 12.f)),
              (std::vector<std::string>{"plain", "toy"}))
        << "max distance";
    // A direction of length 3 still yields 10 - 1 = 9, so the distance is in world units and not
    // in multiples of the direction.
    const auto nearest = Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 3.f}, 100.f, Layers::GetMask({"Ball"}));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->gameObject->Name(), "toy");
    EXPECT_FLOAT_EQ(nearest->distance, 9.f) << "the direction need not be unit";
    // A zero direction gives no hit, even with a ball straight ahead on a default layer.
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}));
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    GameObject& parent = GameObject::Create("level");
    SphereCollider& inside =
        MakeBall("inside", {0.f, 0.f, 5.f}, 1.f, Layers::Default, &parent.GetTransform());
    SphereCollider& other = MakeBall("other", {0.f, 0.f, 10.f}, 1.f);
    const auto cast = [] { return Names(Physics::RaycastAll({0.f, 0.f, 0.f}, Forward, 100.f)); };

    // The two balls are hidden in different ways: one through an inactive parent, the other by its
    // own disabled collider.
    parent.SetActive(false);
    other.SetEnabled(false);
    EXPECT_TRUE(cast().empty());
    parent.SetActive(true);
    EXPECT_EQ(cast(), std::vector<std::string>{"inside"});
    other.SetEnabled(true);
    inside.gameObject().SetActive(false);
    EXPECT_EQ(cast(), std::vector<std::string>{"other"});
    inside.gameObject().SetActive(true);
    EXPECT_EQ(cast(), (std::vector<std::string>{"inside", "other"}));

    // A frame runs before the cast, so nothing is settled here about hits in the same frame as the
    // destruction.
    GameObject::Destroy(other.gameObject());
    Tick();
    EXPECT_EQ(cast(), std::vector<std::string>{"inside"});
}

TEST_F(RaycastTest, SphereHitsHonourCentreAndWorldScale) {
    GameObject& holder = GameObject::Create("holder");
    holder.GetTransform().SetLocalScale({1.f, 2.f, 0.5f});
    SphereCollider& ball = MakeBall("ball", {0.f, 0.f, 10.f}, 1.f, Layers::Default, &holder.GetTransform());
    // The parent's z scale of 0.5 turns the local offset of -1 into -0.5, moving the centre from
    // 10 to 9.5.
    ball.SetCenter({0.f, 0.f, -1.f}); // local: half a unit toward the camera in the world
    // World radius 2 (largest scale axis), world centre at z = 9.5.
    const auto hit = Physics::Raycast({0.f, 0.f, 0.f}, Forward);
    ASSERT_TRUE(hit);
    // The near surface is at 9.5 - 2 = 7.5, and its normal points back at the ray's origin.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - glm::vec3(0.f, 0.f, 7.5f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0.f, 0.f, -1.f)), 0.f, 1e-4f);
    EXPECT_EQ(hit->collider.Get(), &ball);

    // A height of 1.9 is inside only because the radius takes the y scale of 2. The x or z scale
    // would give 1 or 0.5 and miss.
    const auto grazing = Physics::Raycast({0.f, 1.9f, 0.f}, Forward);
    EXPECT_TRUE(grazing) << "inside the scaled radius";
    EXPECT_FALSE(Physics::Raycast({0.f, 2.1f, 0.f}, Forward));
}

TEST_F(RaycastTest, ARayStartingInsideASphereDoesNotHitIt) {
    MakeBall("around", {0.f, 0.f, 0.f}, 3.f);
    MakeBall("beyond", {0.f, 0.f, 10.f}, 1.f);
    // The ray starts inside the large sphere, and its exit at z = 3 is not reported as a hit.
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 1.f}, Forward, 100.f)),
              std::vector<std::string>{"beyond"});
    // From z = -5 the ray enters the same sphere at z = -3, so it is hit and comes first.
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, -5.f}, Forward, 100.f)),
              (std::vector<std::string>{"around", "beyond"}));
}

TEST_F(RaycastTest, BoxHitsHonourRotationAndScale) {
    GameObject& object = GameObject::Create("crate");
    object.GetTransform().SetPosition({0.f, 0.f, 5.f});
    object.GetTransform().SetLocalScale({3.f, 1.f, 1.f});
    // A quarter turn about up lays the long local x axis along the world z axis.
    object.GetTransform().SetRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.f, 1.f, 0.f)));
    BoxCollider& box = object.AddComponent<BoxCollider>();
    // After scaling and turning, the box spans 3.5..6.5 in z and -0.5..0.5 in x and y.
    box.SetSize({1.f, 1.f, 1.f});
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    // Several rays tell the turned box from an unturned one. At z = 6 the sideways ray would pass
    // an unturned box, which ends at 5.5, and at x = 1 the forward ray would strike one reaching
    // 1.5.
    const std::vector<Case> cases{
        {"along the long axis", {0.f, 0.f, 0.f}, Forward, true, 3.5f, {0.f, 0.f, -1.f}},
        {"from behind", {0.f, 0.f, 10.f}, -Forward, true, 3.5f, {0.f, 0.f, 1.f}},
        {"across the short side", {-4.f, 0.f, 6.f}, {1.f, 0.f, 0.f}, true, 3.5f, {-1.f, 0.f, 0.f}},
        {"beside the turned box", {1.f, 0.f, 0.f}, Forward, false, 0.f, {}},
        {"from above onto the top", {0.f, 10.f, 4.f}, {0.f, -1.f, 0.f}, true, 9.5f, {0.f, 1.f, 0.f}},
        {"from inside", {0.f, 0.f, 5.f}, Forward, false, 0.f, {}},
        {"pointing away", {0.f, 0.f, 0.f}, -Forward, false, 0.f, {}},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast(c.origin, c.direction);
        // Stops at the first mismatch, so the block below runs only for hits that were expected.
        ASSERT_EQ(hit.has_value(), c.hit) << c.name;
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
            // Holds because the directions in the table have unit length.
            EXPECT_NEAR(glm::length(hit->point - (c.origin + c.distance * c.direction)), 0.f, 1e-4f)
                << c.name;
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.f, 1e-4f) << c.name;
        }
    }
}

TEST_F(RaycastTest, ObliqueBoxHitFollowsTheFaceItEnters) {
    GameObject& object = GameObject::Create("crate");
    object.GetTransform().SetPosition({0.f, 0.f, 5.f});
    object.GetTransform().SetLocalScale({1.f, 1.f, 2.f});
    object.GetTransform().SetRotation(glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0.f, 1.f, 0.f)));
    object.AddComponent<BoxCollider>();
    // Turned 45 degrees, the ray meets the local +x face (half width 0.5) before the stretched z faces.
    const auto hit = Physics::Raycast({0.f, 0.f, 0.f}, Forward);
    ASSERT_TRUE(hit);
    // The centre line crosses the near z face's plane about 1.41 before the centre, but outside
    // that face. It enters the box at the x face, 0.5 / cos 45° = 0.71 before the centre, at a
    // distance of about 4.29.
    EXPECT_NEAR(hit->distance, 5.f - 0.5f * glm::root_two<float>(), 1e-4f);
    const glm::vec3 localX =
        glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0.f, 1.f, 0.f)) * glm::vec3(1.f, 0.f, 0.f);
    EXPECT_NEAR(glm::length(hit->normal - localX), 0.f, 1e-4f);
    // The normal faces against the ray, as it must on an entry face.
    EXPECT_LT(glm::dot(hit->normal, Forward), 0.f);
}

} // namespace
} // namespace clawline::engine
