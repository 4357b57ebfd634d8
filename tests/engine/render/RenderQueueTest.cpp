#include "engine/render/RenderQueue.hpp"
#include "engine/EngineFixture.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace clawline::engine {
namespace {

const Mesh Ball{MeshShape::Sphere, glm::vec3(1.f)};
const Mesh Crate{MeshShape::Box, glm::vec3(1.f)};

class RenderQueueTest : public EngineFixture {
protected:
    MeshRenderer& Add(Mesh mesh, glm::vec3 position, glm::vec4 colour = glm::vec4(1.f)) {
        GameObject& object = GameObject::Create("piece");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, Material("piece", colour));
    }
    void Collect() { queue.Collect(engine.GetWorld(), {0.f, 10.f, -10.f}); }

    RenderQueue queue;
};

TEST_F(RenderQueueTest, RenderersOfOneMeshShareABatchWithTheOutlinedOnesFirst) {
    for (int i = 0; i < 200; ++i) {
        Add(Ball, {static_cast<float>(i), 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f}).SetOutlined(i % 2 == 0);
    }
    Add(Crate, {}, {1.f, 0.f, 0.f, 1.f});
    Add(Crate, {}, {1.f, 0.f, 0.f, 0.5f});
    Collect();

    ASSERT_EQ(queue.Batches().size(), 3u);
    std::size_t balls = 0;
    for (const MeshBatch& batch : queue.Batches()) {
        if (batch.mesh == Ball) {
            balls = batch.count;
            EXPECT_EQ(batch.outlined, 100u);
            for (std::size_t i = 0; i < batch.count; ++i) {
                // Outlined balls stand at even x.
                const int x = static_cast<int>(queue.Instances()[batch.first + i].model[3].x);
                EXPECT_EQ(x % 2 == 0, i < batch.outlined) << i;
            }
        }
    }
    EXPECT_EQ(balls, 200u);
    EXPECT_TRUE(queue.Batches().back().transparent) << "see-through pieces are drawn after the solid ones";
    EXPECT_EQ(queue.Instances().size(), 202u);
}

TEST_F(RenderQueueTest, HiddenRenderersAreLeftOutAndMaterialsBecomeInstanceValues) {
    Add(Ball, {}).gameObject().SetActive(false);
    Add(Ball, {}).SetEnabled(false);
    MeshRenderer& shown = Add(Ball, {1.f, 2.f, 3.f}, {0.2f, 0.4f, 0.6f, 1.f});
    shown.GetMaterial().SetEmissionColor({1.f, 0.5f, 0.f, 1.f}); // not enabled: no glow
    shown.GetMaterial().SetFlashColor({1.f, 1.f, 1.f, 1.f});
    shown.GetMaterial().SetFlashAmount(0.25f);
    Collect();

    ASSERT_EQ(queue.Instances().size(), 1u);
    const MeshInstance& instance = queue.Instances()[0];
    EXPECT_EQ(glm::vec3(instance.model[3]), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(instance.colour, glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(instance.emission, glm::vec4(0.f));
    EXPECT_EQ(instance.flash, glm::vec4(1.f, 1.f, 1.f, 0.25f));

    shown.GetMaterial().SetEmissionEnabled(true);
    Collect();
    EXPECT_EQ(queue.Instances()[0].emission, glm::vec4(1.f, 0.5f, 0.f, 0.f));
}

TEST_F(RenderQueueTest, PiecesThrowBlobShadowsOnTheFlatPieceBelowThem) {
    // The floor's top is at y = 0, a belt plate's top at y = 0.3 over x in [-1, 1].
    Add({MeshShape::RoundedBox, {20.f, 1.f, 20.f}, 0.02f}, {0.f, -0.5f, 0.f}).SetCastsShadow(false);
    Add({MeshShape::Box, {2.f, 0.2f, 2.f}}, {0.f, 0.2f, 0.f});
    struct Case {
        const char* name;
        glm::vec3 position;
        bool castsShadow;
        bool hasShadow;
        float ground;
    };
    const Case cases[] = {
        {"ball on the belt", {0.f, 0.8f, 0.f}, true, true, 0.3f},
        {"ball on the floor", {5.f, 0.5f, 0.f}, true, true, 0.f},
        {"ball that casts none", {-5.f, 0.5f, 0.f}, false, false, 0.f},
        {"ball off the floor", {50.f, 0.5f, 0.f}, true, false, 0.f},
    };
    for (const Case& piece : cases) {
        SCOPED_TRACE(piece.name);
        engine.GetWorld().DestroyAll();
        Add({MeshShape::RoundedBox, {20.f, 1.f, 20.f}, 0.02f}, {0.f, -0.5f, 0.f}).SetCastsShadow(false);
        Add({MeshShape::Box, {2.f, 0.2f, 2.f}}, {0.f, 0.2f, 0.f});
        Add(Ball, piece.position).SetCastsShadow(piece.castsShadow);
        Collect();
        ASSERT_EQ(queue.Shadows().size(), piece.hasShadow ? 1u : 0u);
        if (piece.hasShadow) {
            const BlobShadow& shadow = queue.Shadows()[0];
            EXPECT_NEAR(shadow.centre.y, piece.ground, 0.02f);
            EXPECT_EQ(glm::vec2(shadow.centre.x, shadow.centre.z),
                      glm::vec2(piece.position.x, piece.position.z));
        }
    }
}

TEST_F(RenderQueueTest, AHigherPieceThrowsAFainterWiderShadowAndLargerShadowsComeFirst) {
    Add({MeshShape::Box, {20.f, 0.2f, 20.f}}, {0.f, -0.1f, 0.f});
    Add(Ball, {-3.f, 2.f, 0.f});
    Add(Ball, {3.f, 0.5f, 0.f});
    Collect();
    ASSERT_EQ(queue.Shadows().size(), 2u);
    const BlobShadow& high = queue.Shadows()[0];
    const BlobShadow& low = queue.Shadows()[1];
    EXPECT_EQ(high.centre.x, -3.f);
    EXPECT_GT(high.radii.x, low.radii.x);
    EXPECT_LT(high.strength, low.strength);
}

TEST_F(RenderQueueTest, LinesBecomeRibbonsOfTheirWidthFacingTheEye) {
    GameObject& rope = GameObject::Create("rope");
    rope.AddComponent<LineRenderer>(std::vector<glm::vec3>{{0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, {0.f, 0.f, 4.f}},
                                    0.5f, glm::vec4(1.f));
    // one point draws nothing
    rope.AddComponent<LineRenderer>(std::vector<glm::vec3>{{1.f, 0.f, 0.f}}, 0.1f, glm::vec4(1.f));
    queue.Collect(engine.GetWorld(), {0.f, 10.f, 2.f});
    ASSERT_EQ(queue.LineVertices().size(), 12u);
    for (const LineVertex& vertex : queue.LineVertices()) {
        // Seen from straight above, the ribbon spreads sideways along x.
        EXPECT_NEAR(std::abs(vertex.position.x), 0.25f, 1e-5f);
        EXPECT_NEAR(vertex.position.y, 0.f, 1e-5f);
    }
}

} // namespace
} // namespace clawline::engine
