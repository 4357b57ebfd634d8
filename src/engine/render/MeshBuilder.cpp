/*
 * Turns mesh descriptions into triangles and keeps the triangle sets that callers register.
 * BuildMesh picks a builder by shape, and each procedural builder describes its surface as one or
 * more grids of (u, v) points handed to AddGrid, which adds the vertices, drops collapsed
 * triangles and fixes the winding from the normals. RegisterMesh stores finished triangles in a
 * list shared across the process and returns a Custom mesh holding their number, which BuildMesh
 * later uses to copy them out. A Custom mesh must therefore be registered before it is built.
 */
#include "engine/render/MeshBuilder.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace clawline::engine {
namespace {

constexpr float Pi = glm::pi<float>();

// Adds a (columns + 1) x (rows + 1) grid of vertices and its triangles, each turned to face along its
// vertices' normals. Triangles that collapse to a point or a line (at the poles) are left out.
template <typename VertexAt>
void AddGrid(MeshData& data, int columns, int rows, VertexAt vertexAt) {
    // Builders append several grids to one mesh, so indices are offset by the vertices already
    // there.
    const auto first = static_cast<std::uint32_t>(data.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // Both u = 0 and u = 1 get a vertex, so on round shapes the first and last columns lie
            // on the same seam and the index code needs no wrap-around.
            data.vertices.push_back(vertexAt(static_cast<float>(column) / static_cast<float>(columns),
                                             static_cast<float>(row) / static_cast<float>(rows)));
        }
    }
    const auto index = [&](int column, int row) {
        return first + static_cast<std::uint32_t>(row * (columns + 1) + column);
    };
    const auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const MeshVertex& va = data.vertices[a];
        const MeshVertex& vb = data.vertices[b];
        const MeshVertex& vc = data.vertices[c];
        const glm::vec3 cross = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product's length is twice the triangle's area, and its square is compared to
        // avoid a root. Without this test a pole would add triangles of no area, whose winding
        // could not be decided either.
        if (glm::dot(cross, cross) < 1e-14f) {
            return;
        }
        // Builders need not care which way u and v run: a triangle facing against the sum of its
        // normals has two corners swapped. Correct outward normals are thus what makes the winding
        // correct.
        if (glm::dot(cross, va.normal + vb.normal + vc.normal) < 0.f) {
            std::swap(b, c);
        }
        data.indices.insert(data.indices.end(), {a, b, c});
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            addTriangle(index(column, row), index(column + 1, row), index(column + 1, row + 1));
            addTriangle(index(column, row), index(column + 1, row + 1), index(column, row + 1));
        }
    }
}

// The fallback covers vectors too short to give a direction. A NaN length also fails the
// comparison, so 0 / 0 from a zero radius ends in the fallback as well.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-8f ? v / length : fallback;
}

// The outward normal of an ellipsoid with these radii at a point on it.
glm::vec3 EllipsoidNormal(glm::vec3 point, glm::vec3 radii, glm::vec3 fallback) {
    // Dividing by the squared radii gives the gradient of the ellipsoid's equation, which is
    // perpendicular to the surface; the point's own direction would be right only for a sphere.
    // With radii (2, 1, 1), the point (1.41, 0.71, 0) gives (0.35, 0.71, 0) before normalising,
    // leaning toward the flatter side.
    return SafeNormalize(point / (radii * radii), fallback);
}

// Steps around a full circle, at least 6 however few segments the mesh asks for.
int RoundDetail(const Mesh& mesh) {
    return std::max(mesh.segments, 6);
}

// Adds the part of an ellipsoid between two polar angles, measured from +y: 0 is the top, Pi / 2
// the equator and Pi the bottom. The normal is taken before yOffset is added, as the formula needs
// a point relative to the ellipsoid's own centre.
void AddEllipsoidBand(MeshData& data, const Mesh& mesh, glm::vec3 radii, float fromPolar, float toPolar,
                      float yOffset, int rows) {
    AddGrid(data, RoundDetail(mesh), rows, [&](float u, float v) {
        const float azimuth = u * 2.f * Pi;
        const float polar = fromPolar + (toPolar - fromPolar) * v;
        const glm::vec3 point = glm::vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                          std::sin(polar) * std::sin(azimuth)) *
                                radii;
        const glm::vec3 up(0.f, std::cos(polar) >= 0.f ? 1.f : -1.f, 0.f);
        return MeshVertex{point + glm::vec3(0.f, yOffset, 0.f), EllipsoidNormal(point, radii, up)};
    });
}

// Row 0 lies wholly at the centre, so one triangle of each grid cell collapses and is dropped,
// leaving a fan. The same points serve a top or a bottom cap, since facing sets the normal and
// AddGrid winds to match.
void AddDisc(MeshData& data, const Mesh& mesh, glm::vec2 radii, float y, float facing) {
    AddGrid(data, RoundDetail(mesh), 1, [&](float u, float v) {
        const float azimuth = u * 2.f * Pi;
        const glm::vec3 point(std::cos(azimuth) * radii.x * v, y, std::sin(azimuth) * radii.y * v);
        return MeshVertex{point, {0.f, facing, 0.f}};
    });
}

void BuildSphere(MeshData& data, const Mesh& mesh) {
    // The polar angle spans half a turn, so half as many rows keep the steps equal: 16 columns and
    // 8 rows are both 22.5 degrees apart.
    AddEllipsoidBand(data, mesh, mesh.size * 0.5f, 0.f, Pi, 0.f, std::max(RoundDetail(mesh) / 2, 3));
}

void BuildCapsule(MeshData& data, const Mesh& mesh) {
    const glm::vec3 half = mesh.size * 0.5f;
    // The caps are as high as the smallest half size, so they never exceed the height. Size (1, 2,
    // 1) gives caps of 0.5 and a straight part from -0.5 to 0.5, reaching 1 in all. For size (2,
    // 1, 2) the straight part is 0, and AddGrid drops the side wall's triangles.
    const float capHeight = std::min({half.x, half.z, half.y});
    const float straight = half.y - capHeight;
    const glm::vec3 radii(half.x, capHeight, half.z);
    const int rows = std::max(RoundDetail(mesh) / 4, 2);
    AddEllipsoidBand(data, mesh, radii, 0.f, Pi * 0.5f, straight, rows);
    AddEllipsoidBand(data, mesh, radii, Pi * 0.5f, Pi, -straight, rows);
    AddGrid(data, RoundDetail(mesh), 1, [&](float u, float v) {
        const float azimuth = u * 2.f * Pi;
        const glm::vec3 rim(std::cos(azimuth) * half.x, 0.f, std::sin(azimuth) * half.z);
        // The rim is taken at height 0, where the caps have their equator, so wall and caps share
        // normals at the joint and the shading runs on smoothly.
        return MeshVertex{rim + glm::vec3(0.f, straight - 2.f * straight * v, 0.f),
                          EllipsoidNormal(rim, radii, {1.f, 0.f, 0.f})};
    });
}

void BuildCylinder(MeshData& data, const Mesh& mesh) {
    const glm::vec3 half = mesh.size * 0.5f;
    AddGrid(data, RoundDetail(mesh), 1, [&](float u, float v) {
        const float azimuth = u * 2.f * Pi;
        const glm::vec3 rim(std::cos(azimuth) * half.x, 0.f, std::sin(azimuth) * half.z);
        return MeshVertex{rim + glm::vec3(0.f, half.y - 2.f * half.y * v, 0.f),
                          EllipsoidNormal(rim, half, {1.f, 0.f, 0.f})};
    });
    // The discs bring their own rim vertices instead of sharing the wall's, so each side keeps its
    // normal and the edge looks sharp.
    AddDisc(data, mesh, {half.x, half.z}, half.y, 1.f);
    AddDisc(data, mesh, {half.x, half.z}, -half.y, -1.f);
}

void BuildCone(MeshData& data, const Mesh& mesh) {
    const glm::vec3 half = mesh.size * 0.5f;
    AddGrid(data, RoundDetail(mesh), 1, [&](float u, float v) {
        const float azimuth = u * 2.f * Pi;
        const glm::vec2 direction(std::cos(azimuth), std::sin(azimuth));
        const glm::vec3 point(direction.x * half.x * v, half.y - 2.f * half.y * v, direction.y * half.z * v);
        // The side's slope is constant from tip to base, so the normal depends on the angle alone
        // and is defined even at the tip, where the position has no direction.
        const glm::vec3 normal(direction.x / half.x, 1.f / mesh.size.y, direction.y / half.z);
        return MeshVertex{point, SafeNormalize(normal, {0.f, 1.f, 0.f})};
    });
    AddDisc(data, mesh, {half.x, half.z}, -half.y, -1.f);
}

void BuildTorus(MeshData& data, const Mesh& mesh) {
    // A ring lying flat around the y axis; roundness is the tube's radius as a fraction of the half width.
    const float tube = std::clamp(mesh.roundness > 0.f ? mesh.roundness : 0.25f, 0.02f, 0.5f) * 0.5f;
    // Worked out in a unit-wide ring, so ring + tube is always 0.5 and the outer edge meets the
    // bounds. Roundness 0 counts as 0.25, giving tube 0.125 and ring 0.375.
    const float ring = 0.5f - tube;
    // The y scale stretches the tube's height to the full size.y, whatever its radius. Normals are
    // divided by this scale, not multiplied, to stay perpendicular on a stretched ring.
    const glm::vec3 scale(mesh.size.x, mesh.size.y * 0.5f / tube, mesh.size.z);
    AddGrid(data, RoundDetail(mesh), std::max(RoundDetail(mesh) / 2, 4), [&](float u, float v) {
        const float around = u * 2.f * Pi;
        const float tubeAngle = v * 2.f * Pi;
        const glm::vec3 out(std::cos(around), 0.f, std::sin(around));
        const glm::vec3 normal = out * std::cos(tubeAngle) + glm::vec3(0.f, std::sin(tubeAngle), 0.f);
        const glm::vec3 point = out * ring + normal * tube;
        return MeshVertex{point * scale, SafeNormalize(normal / scale, out)};
    });
}

void BuildQuad(MeshData& data, const Mesh& mesh) {
    // Upright in the xy plane, facing -z (toward a camera looking along +z).
    AddGrid(data, 1, 1, [&](float u, float v) {
        return MeshVertex{{(u - 0.5f) * mesh.size.x, (v - 0.5f) * mesh.size.y, 0.f}, {0.f, 0.f, -1.f}};
    });
}

// Grid positions along one side of a rounded box: dense across the rounded edges, one step across the flat.
std::vector<float> RoundedTicks(float half, float radius, int steps) {
    // With half 0.5, radius 0.1 and 2 steps the ticks are -0.5, -0.45, -0.4, 0.4, 0.45, 0.5. When
    // the radius equals half, both middle ticks are 0 and AddGrid drops the empty strip.
    std::vector<float> ticks;
    for (int i = 0; i <= steps; ++i) {
        ticks.push_back(-half + radius * static_cast<float>(i) / static_cast<float>(steps));
    }
    for (int i = 0; i <= steps; ++i) {
        ticks.push_back(half - radius + radius * static_cast<float>(i) / static_cast<float>(steps));
    }
    return ticks;
}

// Builds six separate face grids, so a sharp box keeps a flat normal on each face. For a radius
// above 0, each grid point is pulled onto the rounded surface, where neighbouring faces meet.
void BuildBoxFaces(MeshData& data, const Mesh& mesh, float radius) {
    const glm::vec3 half = mesh.size * 0.5f;
    const glm::vec3 inner = glm::max(half - radius, glm::vec3(0.f));
    const int steps = radius > 0.f ? std::max(RoundDetail(mesh) / 4, 2) : 1;
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        const std::vector<float> ticksA =
            radius > 0.f ? RoundedTicks(half[a], radius, steps) : std::vector<float>{-half[a], half[a]};
        const std::vector<float> ticksB =
            radius > 0.f ? RoundedTicks(half[b], radius, steps) : std::vector<float>{-half[b], half[b]};
        for (const float side : {-1.f, 1.f}) {
            const auto columns = static_cast<int>(ticksA.size()) - 1;
            const auto rows = static_cast<int>(ticksB.size()) - 1;
            AddGrid(data, columns, rows, [&](float u, float v) {
                glm::vec3 point(0.f);
                point[axis] = side * half[axis];
                // u is column / columns, so multiplying back and rounding recovers the whole tick
                // index despite float error.
                point[a] = ticksA[static_cast<std::size_t>(std::lround(u * static_cast<float>(columns)))];
                point[b] = ticksB[static_cast<std::size_t>(std::lround(v * static_cast<float>(rows)))];
                glm::vec3 faceNormal(0.f);
                faceNormal[axis] = side;
                if (radius <= 0.f) {
                    return MeshVertex{point, faceNormal};
                }
                // The core is the nearest point of the box shrunk by the radius, and the vertex
                // sits one radius away from it. With half 0.5 and radius 0.1, the corner (0.5,
                // 0.5, 0.5) has core 0.4 on each axis and moves in to about 0.458; a point on the
                // flat part stays put.
                const glm::vec3 core = glm::clamp(point, -inner, inner);
                const glm::vec3 normal = SafeNormalize(point - core, faceNormal);
                return MeshVertex{core + normal * radius, normal};
            });
        }
    }
}

// The triangles the game registered, by number (from 1), and the numbers by the hash of their bytes.
struct Registered {
    std::vector<MeshData> meshes;
    // A multimap, because different triangles may share a hash; RegisterMesh compares the bytes
    // before reusing a number.
    std::unordered_multimap<std::uint64_t, std::uint32_t> byHash;
};

Registered& RegisteredMeshes() {
    static Registered registered;
    return registered;
}

// FNV-1a in 64 bits on every build: a size_t would cut the seed to 32 bits in the browser.
std::uint64_t HashBytes(const void* bytes, std::size_t count, std::uint64_t hash) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ at[i]) * 1099511628211ull;
    }
    return hash;
}

// Compares bytes, so it relies on MeshVertex having no padding. The counts are checked first to
// keep memcmp within both arrays.
bool SameTriangles(const MeshData& a, const MeshData& b) {
    return a.indices == b.indices && a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(MeshVertex)) == 0;
}

} // namespace

std::uint64_t TrianglesHash(const MeshData& data) noexcept {
    const std::uint64_t hash =
        HashBytes(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex), 14695981039346656037ull);
    // Continues from the vertex hash, so the result covers both arrays in order.
    return HashBytes(data.indices.data(), data.indices.size() * sizeof(std::uint32_t), hash);
}

Mesh RegisterMesh(MeshData data) {
    glm::vec3 low(0.f);
    glm::vec3 high(0.f);
    for (std::size_t i = 0; i < data.vertices.size(); ++i) {
        low = i == 0 ? data.vertices[i].position : glm::min(low, data.vertices[i].position);
        high = i == 0 ? data.vertices[i].position : glm::max(high, data.vertices[i].position);
    }
    // The bounds are made symmetric about the origin: x from -1 to 3 gives a reach of 3 and a size
    // of 6. No vertices give size 0.
    const glm::vec3 reach = glm::max(glm::abs(low), glm::abs(high));
    Mesh mesh{MeshShape::Custom, reach * 2.f, 0.f, 1};
    // Must come before the triangles are moved into the list below.
    const std::uint64_t hash = TrianglesHash(data);
    Registered& registered = RegisteredMeshes();
    const auto [first, last] = registered.byHash.equal_range(hash);
    for (auto found = first; found != last; ++found) {
        if (SameTriangles(registered.meshes[found->second - 1], data)) {
            mesh.custom = found->second;
            return mesh;
        }
    }
    registered.meshes.push_back(std::move(data));
    // Taken after the push, so numbers start at 1 and 0 stays free to mean none. Entries are never
    // removed, so a number stays valid.
    mesh.custom = static_cast<std::uint32_t>(registered.meshes.size());
    registered.byHash.emplace(hash, mesh.custom);
    return mesh;
}

// Mixes in every field that Mesh's equality compares; a new field there belongs here too, or
// meshes differing only in it will collide.
std::size_t MeshHash::operator()(const Mesh& mesh) const noexcept {
    std::size_t hash = std::hash<int>{}(static_cast<int>(mesh.shape));
    for (const float value : {mesh.size.x, mesh.size.y, mesh.size.z, mesh.roundness}) {
        hash = hash * 1099511628211u ^ std::hash<float>{}(value);
    }
    hash = hash * 1099511628211u ^ std::hash<int>{}(mesh.segments);
    return hash * 1099511628211u ^ std::hash<std::uint32_t>{}(mesh.custom);
}

MeshData BuildMesh(const Mesh& mesh) {
    MeshData data;
    switch (mesh.shape) {
    case MeshShape::Sphere:
        BuildSphere(data, mesh);
        break;
    case MeshShape::Box:
        BuildBoxFaces(data, mesh, 0.f);
        break;
    case MeshShape::RoundedBox: {
        const float smallest = std::min({mesh.size.x, mesh.size.y, mesh.size.z});
        // The radius is at most half the smallest side, so opposite rounded edges cannot overlap:
        // size (1, 2, 4) with roundness 0.5 gives 0.5.
        BuildBoxFaces(data, mesh, std::clamp(mesh.roundness, 0.f, 0.5f) * smallest);
        break;
    }
    case MeshShape::Cylinder:
        BuildCylinder(data, mesh);
        break;
    case MeshShape::Cone:
        BuildCone(data, mesh);
        break;
    case MeshShape::Capsule:
        BuildCapsule(data, mesh);
        break;
    case MeshShape::Torus:
        BuildTorus(data, mesh);
        break;
    case MeshShape::Quad:
        BuildQuad(data, mesh);
        break;
    case MeshShape::Custom:
        // An unregistered number, 0 included, yields empty mesh data.
        if (mesh.custom > 0 && mesh.custom <= RegisteredMeshes().meshes.size()) {
            data = RegisteredMeshes().meshes[mesh.custom - 1];
        }
        break;
    }
    return data;
}

} // namespace clawline::engine
