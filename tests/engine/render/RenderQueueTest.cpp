/*
 * Fills a small world with pieces, collects it into a render queue for a chosen view and inspects
 * the batches, instances, shadows and line vertices that come out. Batches are ranges into one
 * shared instance list. Most tests use a view without culling or level of detail, so that the
 * counts follow from the pieces alone; those about the savings build their view from a real
 * camera. Collecting again replaces the earlier result, so anything read from the queue belongs to
 * the latest collection.
 */
#include "engine/render/RenderQueue.hpp"
#include "engine/EngineFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::engine {
namespace {

const Mesh Ball{MeshShape::Sphere, glm::vec3(1.f)};
const Mesh Crate{MeshShape::Box, glm::vec3(1.f)};

class RenderQueueTest : public EngineFixture {
protected:
    // Returns the component itself, so that a test can chain outline, shadow or visibility
    // settings onto the new piece before collecting.
    MeshRenderer& Add(Mesh mesh, glm::vec3 position, glm::vec4 colour = glm::vec4(1.f)) {
        GameObject& object = GameObject::Create("piece");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, Material("piece", colour));
    }
    // The full-detail view of everything (no culling, no level of detail) from an eye.
    static RenderView EyeAt(glm::vec3 eye) {
        // With level of detail off, batches keep the authored mesh, which is what lets Find look
        // them up by equality.
        RenderView view;
        view.eye = eye;
        view.cull = false;
        view.levelOfDetail = false;
        return view;
    }
    // What the main camera at `eye`, looking at `target`, sees with every saving on.
    RenderView CameraView(glm::vec3 eye, glm::vec3 target) {
        // The camera is an object in the world like the pieces. It must be placed and turned
        // before the view matrix is read below.
        GameObject& object = GameObject::Create("camera");
        object.GetTransform().SetPosition(eye);
        object.GetTransform().LookAt(target);
        const Camera& camera = object.AddComponent<Camera>();
        RenderView view;
        view.eye = eye;
        view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        // For a perspective projection this is how many pixels one unit covers at distance 1. With
        // a 60 degree vertical field of view the matrix entry is about 1.732, so a screen 720 high
        // gives about 624; at distance 10 a unit covers a tenth of that.
        view.pixelsPerUnit =
            camera.ProjectionMatrix()[1][1] * static_cast<float>(engine.GetInput().ScreenSize().y) * 0.5f;
        return view;
    }
    void Collect() { queue.Collect(engine.GetWorld(), EyeAt({0.f, 10.f, -10.f})); }
    // The result points into the queue's own list, so use it before the next Collect. Transparency
    // is not compared: where a mesh has both a solid and a see-through batch, the first one is
    // returned.
    const MeshBatch* Find(const Mesh& mesh, bool outline) const {
        for (const MeshBatch& batch : queue.Batches()) {
            if (batch.mesh == mesh && batch.outline == outline) {
                return &batch;
            }
        }
        return nullptr;
    }
    // Counts instances, not batches, so the result does not depend on how the pieces were grouped.
    std::size_t Drawn(bool outline) const {
        std::size_t count = 0;
        for (const MeshBatch& batch : queue.Batches()) {
            count += batch.outline == outline ? batch.count : 0;
        }
        return count;
    }

    RenderQueue queue;
};

TEST_F(RenderQueueTest, RenderersOfOneMeshShareABatchAndTheOutlinedOnesGetAnOutlineBatch) {
    for (int i = 0; i < 200; ++i) {
        Add(Ball, {static_cast<float>(i), 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f}).SetOutlined(i % 2 == 0);
    }
    Add(Crate, {}, {1.f, 0.f, 0.f, 1.f});
    // An alpha below 1 puts this crate in a batch of its own, although its mesh is the same as the
    // solid crate's.
    Add(Crate, {}, {1.f, 0.f, 0.f, 0.5f});
    Collect();

    ASSERT_EQ(queue.Batches().size(), 4u);
    ASSERT_NE(Find(Ball, false), nullptr);
    EXPECT_EQ(Find(Ball, false)->count, 200u);
    const MeshBatch* outline = Find(Ball, true);
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->count, 100u);
    // The batch's instances start at its first index in the shared list, and the fourth matrix
    // column holds the position.
    for (std::size_t i = 0; i < outline->count; ++i) {
        // Outlined balls stand at even x.
        EXPECT_EQ(static_cast<int>(queue.Instances()[outline->first + i].model[3].x) % 2, 0) << i;
    }
    EXPECT_EQ(Find(Crate, true), nullptr);
    EXPECT_TRUE(queue.Batches().back().transparent) << "see-through pieces are drawn after the solid ones";
    // 200 lit balls, 100 outlines and two crates: an outlined piece takes two instances.
    EXPECT_EQ(queue.Instances().size(), 302u);
}

// The floor's top lies at y = 0 and reaches 100 units from the middle, so the balls behind and to
// the side still have it beneath them. The one at z = 2000 has nothing below and gets no shadow
// even before the view is considered.
TEST_F(RenderQueueTest, PiecesOutOfViewAreLeftOutButStillThrowTheirShadows) {
    Add({MeshShape::Box, {200.f, 0.2f, 200.f}}, {0.f, -0.1f, 0.f});
    Add(Ball, {0.f, 0.5f, 0.f}).SetOutlined(true);    // in front of the camera
    Add(Ball, {0.f, 0.5f, -40.f}).SetOutlined(true);  // behind it
    Add(Ball, {60.f, 0.5f, 0.f}).SetOutlined(true);   // far to the side
    Add(Ball, {0.f, 0.5f, 2000.f}).SetOutlined(true); // beyond the far plane, and off the floor
    const RenderView view = CameraView({0.f, 10.f, -10.f}, {0.f, 0.f, 0.f});
    queue.Collect(engine.GetWorld(), view);
    EXPECT_EQ(Drawn(false), 2u) << "the floor and the ball in view";
    EXPECT_EQ(Drawn(true), 1u);
    EXPECT_EQ(queue.Shadows().size(), 3u) << "every ball over the floor keeps its shadow";

    RenderView everything = view;
    everything.cull = false;
    queue.Collect(engine.GetWorld(), everything);
    // The floor and four balls. The count also shows that the second collection did not add to the
    // first.
    EXPECT_EQ(Drawn(false), 5u);
}

// The balls stand 5 and 63 units from the camera. Both start from one mesh, but a reduced segment
// count makes it a different mesh, so they land in separate batches.
TEST_F(RenderQueueTest, RoundPiecesSmallOnScreenGetFewerSegmentsAndTheirOutlineFewerStill) {
    const Mesh detailed{MeshShape::Sphere, glm::vec3(1.f), 0.f, 32};
    Add(detailed, {0.f, 0.f, 2.f}).SetOutlined(true);  // fills much of the screen
    Add(detailed, {0.f, 0.f, 60.f}).SetOutlined(true); // a few pixels across
    Add(Crate, {0.f, 0.f, 60.f}).SetOutlined(true);    // no curves: as authored
    queue.Collect(engine.GetWorld(), CameraView({0.f, 0.f, -3.f}, {0.f, 0.f, 0.f}));
    std::vector<int> lit;
    std::vector<int> hull;
    for (const MeshBatch& batch : queue.Batches()) {
        if (batch.mesh.shape == MeshShape::Sphere) {
            (batch.outline ? hull : lit).push_back(batch.mesh.segments);
        } else {
            EXPECT_EQ(batch.mesh, Crate);
        }
    }
    // Batch order is not what is tested here. After sorting, index 0 is the coarser, far ball and
    // index 1 the near one.
    std::sort(lit.begin(), lit.end());
    std::sort(hull.begin(), hull.end());
    // Had both balls been given the same detail they would share a batch, and the indexing below
    // would run past the end.
    ASSERT_EQ(lit.size(), 2u);
    ASSERT_EQ(hull.size(), 2u);
    EXPECT_EQ(lit[1], 32) << "the near ball keeps its detail";
    EXPECT_LT(lit[0], 16) << "the far ball is drawn coarser";
    EXPECT_LE(hull[0], lit[0]);
    EXPECT_LE(hull[1], lit[1]);
}

// A polygon with n sides strays from its circle by r x (1 - cos(pi / n)) at most, which solved for
// n gives pi / acos(1 - tolerance / r). At 0.3 pixels and a tolerance of 0.6 that is pi / acos(-1)
// = 1, so the lower limit of 6 takes over.
TEST(RenderQueueSegments, EnoughSegmentsToKeepTheCurveWithinTheTolerance) {
    struct Case {
        float radiusPixels;
        int authored;
        int expected;
    };
    const Case cases[] = {
        {1000.f, 16, 16}, // never above the authored detail
        {0.3f, 16, 6},    // a dot
        {4.f, 3, 3},      // authored below the fewest: as authored
        {20.f, 16, 14},   // pi / acos(1 - 0.6 / 20) = 12.8, rounded up to even
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenderQueue::SegmentsFor(c.radiusPixels, RenderQueue::LitTolerancePixels, c.authored),
                  c.expected)
            << c.radiusPixels;
    }
    // The curve stays within the tolerance at every size.
    for (float radius = 1.f; radius < 400.f; radius *= 1.3f) {
        // 64 authored segments are enough for this whole range: a radius of 400 needs about 57.
        // Beyond roughly 498 pixels the authored limit would take effect and the check below would
        // fail.
        const int segments = RenderQueue::SegmentsFor(radius, 0.6f, 64);
        EXPECT_LE(radius * (1.f - std::cos(glm::pi<float>() / static_cast<float>(segments))), 0.6f + 1e-4f)
            << radius;
    }
}

TEST_F(RenderQueueTest, HiddenRenderersAreLeftOutAndMaterialsBecomeInstanceValues) {
    // Two separate ways to hide a piece: switching off the whole object, and disabling just its
    // renderer.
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
    // The flash amount travels in the fourth component, in place of the colour's alpha.
    EXPECT_EQ(instance.flash, glm::vec4(1.f, 1.f, 1.f, 0.25f));

    shown.GetMaterial().SetEmissionEnabled(true);
    Collect();
    // The emission's alpha arrives as 0 although the material's was 1; just the colour part is
    // passed on.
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
        // Clearing the world leaves one ball per case, so the shadow count below speaks for that
        // ball alone.
        engine.GetWorld().DestroyAll();
        Add({MeshShape::RoundedBox, {20.f, 1.f, 20.f}, 0.02f}, {0.f, -0.5f, 0.f}).SetCastsShadow(false);
        Add({MeshShape::Box, {2.f, 0.2f, 2.f}}, {0.f, 0.2f, 0.f});
        Add(Ball, piece.position).SetCastsShadow(piece.castsShadow);
        Collect();
        // The belt plate keeps its default shadow setting and lies above the floor, yet the
        // expected count has no shadow for it.
        ASSERT_EQ(queue.Shadows().size(), piece.hasShadow ? 1u : 0u);
        if (piece.hasShadow) {
            const BlobShadow& shadow = queue.Shadows()[0];
            // At x = 0 both the belt and the floor lie below the ball, and the higher surface,
            // 0.3, must win. The tolerance leaves room for a slight offset from the surface.
            EXPECT_NEAR(shadow.centre.y, piece.ground, 0.02f);
            EXPECT_EQ(glm::vec2(shadow.centre.x, shadow.centre.z),
                      glm::vec2(piece.position.x, piece.position.z));
        }
    }
}

// The balls have a radius of 0.5, so one hangs 1.5 above the floor and the other touches it.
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
    queue.Collect(engine.GetWorld(), EyeAt({0.f, 10.f, 2.f}));
    // Three points make two stretches of two triangles, 2 x 6 = 12 vertices. The single-point line
    // adds none.
    ASSERT_EQ(queue.LineVertices().size(), 12u);
    for (const LineVertex& vertex : queue.LineVertices()) {
        // Seen from straight above, the ribbon spreads sideways along x.
        EXPECT_NEAR(std::abs(vertex.position.x), 0.25f, 1e-5f);
        EXPECT_NEAR(vertex.position.y, 0.f, 1e-5f);
    }
}

} // namespace
} // namespace clawline::engine
