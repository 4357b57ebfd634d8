// Each environment's floor pattern shows (a visibly different tone over a good share of the play area) and
// its props stand off the play area: clear of the belt's reach about the claw and of the box dispenser.
#include "engine/EngineFixture.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/WorldTriangles.hpp"
#include "engine/resources/Resources.hpp"
#include "game/content/EnvironmentProps.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/FloorPattern.hpp"

#include <glm/gtx/norm.hpp>

namespace clawline::game {
namespace {

using EnvironmentDressing = engine::EngineFixture;

// The share of the 20 x 24 play area's floor (sampled on a grid) that some pattern layer covers.
float CoveredShare(const engine::Transform& floor) {
    std::vector<engine::MeshRenderer*> renderers;
    floor.gameObject().GetComponentsInChildren(renderers, false);
    std::vector<std::array<glm::vec2, 3>> triangles;
    for (const engine::MeshRenderer* renderer : renderers) {
        // GetComponentsInChildren also returns a renderer on the floor object itself. That one is
        // the ground under the pattern, and counting it would hide how much the layers cover.
        if (&renderer->transform() == &floor) {
            continue;
        }
        for (const engine::WorldTriangle& triangle : engine::WorldTriangles(*renderer)) {
            const engine::FloorTriangle corners = engine::OnTheFloor(triangle);
            const glm::vec2 low = glm::min(glm::min(corners[0], corners[1]), corners[2]);
            const glm::vec2 high = glm::max(glm::max(corners[0], corners[1]), corners[2]);
            // A quick test of the triangle's bounding box against the play area, x from -10 to 10
            // and z from -10 to 14. It may keep a triangle that covers no sample, which does no
            // harm because InsideTriangle decides below.
            if (high.x >= -10.f && low.x <= 10.f && high.y >= -10.f && low.y <= 14.f) {
                triangles.push_back(corners);
            }
        }
    }
    int covered = 0;
    int samples = 0;
    for (float x = -10.f; x <= 10.f; x += 0.6f) {
        // The sample count steps with the grid point, whether or not a triangle was found there.
        // The grid has 34 columns of about 40 points.
        for (float z = -10.f; z <= 14.f; z += 0.6f, ++samples) {
            for (const auto& triangle : triangles) {
                if (engine::InsideTriangle(triangle, {x, z})) {
                    ++covered;
                    // Leaves just the triangle loop, so a point under several overlapping layers
                    // counts once and the share can't pass 1.
                    break;
                }
            }
        }
    }
    return static_cast<float>(covered) / static_cast<float>(samples);
}

TEST_F(EnvironmentDressing, EveryEnvironmentsFloorShowsItsPatternInAToneOfItsOwn) {
    const auto config = EnvironmentSystemConfiguration::Load(
        engine::AssetNode::ReadFile("EnvironmentSystemConfiguration.json"));
    for (const EnvironmentSpecification& environment : config.EnvironmentSpecifications()) {
        const engine::Material& floorLook = environment.FloorMaterial;
        SCOPED_TRACE(floorLook.TextureName());
        engine::GameObject& floor = engine::GameObject::Create("Floor");
        // With the 0.5 passed below, the floor's top lies at -0.6 + 0.5 = -0.1, the height the
        // layers must stay above. The z of 2 is the middle of the play area, halfway between -10
        // and 14.
        floor.GetTransform().SetPosition({0.f, -0.6f, 2.f});
        LayFloorPattern(floor.GetTransform(), 0.5f, floorLook);
        std::vector<engine::MeshRenderer*> layers;
        floor.GetComponentsInChildren(layers, false);
        ASSERT_FALSE(layers.empty());
        for (const engine::MeshRenderer* layer : layers) {
            const glm::vec3 tone(layer->GetMaterial().BaseColor());
            // The distance is taken over red, green and blue together, without alpha. A shift of
            // 0.04 in all three gives about 0.069 and passes, while 0.03 gives about 0.052 and
            // fails.
            EXPECT_GT(glm::length(tone - glm::vec3(floorLook.BaseColor())), 0.06f) << "too faint to see";
            EXPECT_GT(layer->transform().Position().y, -0.1f) << "under the floor's top";
        }
        const float share = CoveredShare(floor.GetTransform());
        EXPECT_GT(share, 0.05f);
        EXPECT_LT(share, 0.8f) << "a pattern, not a new floor colour";
        engine::GameObject::Destroy(floor);
    }
    // A material that has no pattern must leave the floor without children.
    engine::GameObject& plain = engine::GameObject::Create("Plain");
    LayFloorPattern(plain.GetTransform(), 0.5f, engine::Material("Plain"));
    EXPECT_EQ(plain.GetTransform().ChildCount(), 0u);
}

TEST_F(EnvironmentDressing, EveryEnvironmentsPropsStandClearOfTheBeltAndTheBoxDispenser) {
    content::RegisterEnvironmentProps(engine.Resources());
    const auto config = EnvironmentSystemConfiguration::Load(
        engine::AssetNode::ReadFile("EnvironmentSystemConfiguration.json"));
    constexpr float BeltReach = 11.f; // the belt's middle within 10 of the claw, and its half width
    const glm::vec2 dispenser(0.f, 12.f);
    for (const EnvironmentSpecification& environment : config.EnvironmentSpecifications()) {
        SCOPED_TRACE(environment.Props);
        ASSERT_FALSE(environment.Props.empty());
        engine::GameObject& props =
            engine::Instantiate(engine::Resources::Load<engine::Template>(environment.Props));
        std::vector<engine::MeshRenderer*> pieces;
        props.GetComponentsInChildren(pieces, false);
        EXPECT_GE(pieces.size(), 8u);
        for (const engine::MeshRenderer* piece : pieces) {
            const glm::vec3 at = piece->transform().Position();
            // Half the diagonal of the mesh's footprint, so the piece fits in this circle however
            // it is turned about the vertical. A 2 by 1 footprint gives about 1.12, and its middle
            // must then stand more than 12.12 from the origin, where the claw is, and more than
            // 5.62 from the dispenser.
            const float reach =
                0.5f * glm::length(glm::vec2(piece->GetMesh().size.x, piece->GetMesh().size.z));
            const glm::vec2 ground(at.x, at.z);
            EXPECT_GT(glm::length(ground) - reach, BeltReach) << piece->gameObject().Name();
            EXPECT_GT(glm::distance(ground, dispenser) - reach, 4.5f) << piece->gameObject().Name();
        }
        engine::GameObject::Destroy(props);
    }
}

} // namespace
} // namespace clawline::game
