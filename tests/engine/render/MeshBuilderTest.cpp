/*
 * Builds meshes from short descriptions and checks them by measurement rather than against stored
 * vertices. A helper reduces a triangle list to its bounding box, summed area vector and signed
 * volume, which the shape tests compare with sizes and volumes worked out by hand. Normals,
 * hashing and the registering of ready-made triangles are tested on their own. A registered mesh
 * is a small description that stands for its triangles, so registering has to come before building
 * from it.
 */
#include "engine/render/MeshBuilder.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace clawline::engine {
namespace {

constexpr float Pi = glm::pi<float>();

struct Surface {
    // The box starts inside out so that the first vertex replaces both corners. With no vertices
    // it stays that way, and a size check against it fails.
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
    glm::vec3 areaSum{0.f}; // zero for a closed surface
    float volume = 0.f;     // enclosed volume, positive when the faces are wound outward
};

Surface Measure(const MeshData& data) {
    Surface surface;
    for (const MeshVertex& vertex : data.vertices) {
        surface.min = glm::min(surface.min, vertex.position);
        surface.max = glm::max(surface.max, vertex.position);
    }
    // Writing the bound as i + 2 keeps an empty list from wrapping the unsigned size below zero.
    // One or two leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const glm::vec3 a = data.vertices[data.indices[i]].position;
        const glm::vec3 b = data.vertices[data.indices[i + 1]].position;
        const glm::vec3 c = data.vertices[data.indices[i + 2]].position;
        const glm::vec3 cross = glm::cross(b - a, c - a);
        // Half the cross product is the triangle's area along its face normal. Over a closed
        // surface these vectors cancel, so a missing triangle leaves its own area behind.
        surface.areaSum += cross * 0.5f;
        // This is the signed volume of the tetrahedron from the origin to the triangle. Summed
        // over a closed surface, the parts outside the body cancel, and inward winding turns the
        // total negative.
        surface.volume += glm::dot(a, glm::cross(b, c)) / 6.f;
    }
    return surface;
}

// The rounded box adds up a core of 1, six slabs of 0.5 (3), twelve quarter-cylinder edges that
// make three cylinders of length 1 (0.75 pi), and eight corners that make one ball (pi / 6). The
// capsule is a cylinder of length 3 - 1 = 2 plus a ball of radius 0.5. The torus is an ellipse
// with half-axes 0.5 and 0.25 swept along a circle of radius 0.5.
TEST(MeshBuilderTest, ClosedShapesFillTheirSizeEncloseTheirVolumeAndFaceOutward) {
    struct Case {
        const char* name;
        Mesh mesh;
        float volume;
        float volumeTolerance; // fraction: round shapes are polygons
    };
    // A rounded cube of side 2 with corners of radius 0.5; a ring of centre radius 0.5 whose tube is 0.5 wide
    // and 0.25 high.
    const Case cases[] = {
        {"box", {MeshShape::Box, {2.f, 1.f, 3.f}}, 6.f, 1e-4f},
        {"sphere", {MeshShape::Sphere, glm::vec3(2.f), 0.f, 24}, 4.f / 3.f * Pi, 0.04f},
        {"squashed sphere", {MeshShape::Sphere, {2.f, 1.f, 2.f}, 0.f, 24}, 2.f / 3.f * Pi, 0.04f},
        {"rounded box",
         {MeshShape::RoundedBox, {2.f, 2.f, 2.f}, 0.25f, 16},
         1.f + 3.f + 0.75f * Pi + Pi / 6.f,
         0.02f},
        {"cylinder", {MeshShape::Cylinder, {1.f, 2.f, 1.f}, 0.f, 32}, Pi * 0.25f * 2.f, 0.02f},
        {"cone", {MeshShape::Cone, {2.f, 3.f, 2.f}, 0.f, 32}, Pi * 3.f / 3.f, 0.02f},
        {"capsule",
         {MeshShape::Capsule, {1.f, 3.f, 1.f}, 0.f, 32},
         Pi * 0.25f * 2.f + 4.f / 3.f * Pi * 0.125f,
         0.03f},
        {"torus",
         {MeshShape::Torus, {2.f, 0.5f, 2.f}, 0.5f, 32},
         2.f * Pi * 0.5f * Pi * 0.5f * 0.25f,
         0.045f},
    };
    for (const Case& shape : cases) {
        const MeshData data = BuildMesh(shape.mesh);
        // Checked before measuring, because Measure would silently drop an incomplete triangle.
        ASSERT_EQ(data.indices.size() % 3, 0u) << shape.name;
        const Surface surface = Measure(data);
        // Both corners are compared with half the size, so a mesh of the right size that is not
        // centred on the origin fails too.
        EXPECT_NEAR(glm::length(surface.min + shape.mesh.size * 0.5f), 0.f, 1e-3f) << shape.name;
        EXPECT_NEAR(glm::length(surface.max - shape.mesh.size * 0.5f), 0.f, 1e-3f) << shape.name;
        EXPECT_NEAR(glm::length(surface.areaSum), 0.f, 1e-3f) << shape.name << " has a hole";
        EXPECT_NEAR(surface.volume, shape.volume, shape.volume * shape.volumeTolerance) << shape.name;
        for (const MeshVertex& vertex : data.vertices) {
            ASSERT_NEAR(glm::length(vertex.normal), 1.f, 1e-4f) << shape.name;
        }
    }
}

// With the origin inside a convex body, an outward normal has a positive dot product with its own
// position: on the box, the +x face gives 0.5. The torus is left out because normals on its inner
// side point toward the axis, and the quad because its plane passes through the origin, which
// gives zero.
TEST(MeshBuilderTest, ConvexShapesHaveNormalsPointingAwayFromTheirMiddle) {
    for (const MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::RoundedBox,
                                  MeshShape::Cylinder, MeshShape::Cone, MeshShape::Capsule}) {
        const MeshData data = BuildMesh({shape, {1.f, 2.f, 1.5f}, 0.3f});
        for (const MeshVertex& vertex : data.vertices) {
            ASSERT_GT(glm::dot(vertex.normal, vertex.position), 0.f) << static_cast<int>(shape);
        }
    }
}

TEST(MeshBuilderTest, QuadStandsInTheXyPlaneFacingMinusZ) {
    const MeshData data = BuildMesh({MeshShape::Quad, {2.f, 3.f, 1.f}});
    const Surface surface = Measure(data);
    EXPECT_EQ(surface.min, glm::vec3(-1.f, -1.5f, 0.f));
    EXPECT_EQ(surface.max, glm::vec3(1.f, 1.5f, 0.f));
    // The quad is open, so its area vectors do not cancel: 2 x 3 gives 6, and the sign tells which
    // way the triangles are wound.
    EXPECT_NEAR(surface.areaSum.z, -6.f, 1e-4f) << "its faces are wound toward -z";
}

TEST(MeshBuilderTest, EqualDescriptionsHashAlikeAndDetailChangesTheHash) {
    const Mesh ball{MeshShape::Sphere, glm::vec3(1.f), 0.f, 16};
    Mesh finer = ball;
    finer.segments = 24;
    EXPECT_EQ(MeshHash{}(ball), MeshHash{}(Mesh(ball)));
    EXPECT_NE(MeshHash{}(ball), MeshHash{}(finer));
}

TEST(MeshBuilderTest, TrianglesHashToTheSameSixtyFourBitsOnEveryBuild) {
    // The browser's size_t has 32 bits; the hash must not be cut to them, or a mesh registered there would
    // key differently from the same mesh on the desktop.
    MeshData data;
    data.vertices = {{{0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}},
                     {{1.f, 0.f, 0.f}, {0.f, 0.f, -1.f}},
                     {{0.f, 1.f, 0.f}, {0.f, 0.f, -1.f}}};
    data.indices = {0, 1, 2};
    // Comparing with a literal rather than a second call catches a hash that agrees with itself
    // within one build but differs on another platform.
    EXPECT_EQ(TrianglesHash(data), 0x472556542f35be7bull);
}

TEST(MeshBuilderTest, RegisteredTrianglesAreDrawnAsTheyAreAndTheSameOnesShareOneMesh) {
    const auto triangle = [](float x) {
        MeshData data;
        data.vertices = {{{-x, 0.f, -1.f}, {0.f, 1.f, 0.f}},
                         {{0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}},
                         {{x, 0.5f, -1.f}, {0.f, 1.f, 0.f}}};
        data.indices = {0, 1, 2};
        return data;
    };
    const Mesh first = RegisterMesh(triangle(2.f));
    const Mesh again = RegisterMesh(triangle(2.f));
    const Mesh other = RegisterMesh(triangle(3.f));
    EXPECT_EQ(first.shape, MeshShape::Custom);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_NE(MeshHash{}(first), MeshHash{}(other));
    // The box is symmetric about the origin: x reaches 2 either way (4), y reaches 0.5 on one side
    // but counts on both (1), and z reaches 1 (2).
    EXPECT_EQ(first.size, glm::vec3(4.f, 1.f, 2.f)) << "the box around the origin that holds them";
    const MeshData built = BuildMesh(other);
    ASSERT_EQ(built.vertices.size(), 3u);
    EXPECT_EQ(built.vertices[2].position, glm::vec3(3.f, 0.5f, -1.f));
    // A custom key that was not registered yields an empty mesh instead of an error.
    EXPECT_TRUE(BuildMesh(Mesh{MeshShape::Custom, glm::vec3(1.f), 0.f, 1, 999999}).vertices.empty());
}

} // namespace
} // namespace clawline::engine
