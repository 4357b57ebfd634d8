#include "game/toychain/BeltMesh.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::game {
namespace {

constexpr double SampleSpacing = 0.1; // world units along the path
constexpr float MostTurnDegrees = 5.f;
constexpr int MostSplits = 6;
constexpr float FoldMargin = 0.9f; // how close to a corner's centre an inner edge may come

glm::vec3 Side(const engine::SplineFrame& frame) {
    const glm::vec3 side = glm::cross(frame.normal, frame.tangent);
    const float length = glm::length(side);
    return length > 1e-6f ? side / length : glm::vec3(1.f, 0.f, 0.f);
}

// The radius of the corner at a frame when the side at this sign is its inside; endless on the outside and
// on the straight.
float InsideRadius(const std::vector<engine::SplineFrame>& frames, std::size_t i, float sign) {
    const engine::SplineFrame& before = frames[i > 0 ? i - 1 : i];
    const engine::SplineFrame& after = frames[std::min(i + 1, frames.size() - 1)];
    const float angle = std::acos(std::clamp(glm::dot(before.tangent, after.tangent), -1.f, 1.f));
    if (angle < 1e-5f || sign * glm::dot(after.tangent - before.tangent, Side(frames[i])) <= 0.f) {
        return 1e9f;
    }
    return glm::distance(before.position, after.position) / angle;
}

// The edge at a signed distance from the middle, raised to a height. Inside a corner tighter than the
// distance the edge draws in toward the middle instead of folding back on itself; `full` says where it
// keeps its whole distance.
struct Edge {
    std::vector<glm::vec3> points;
    std::vector<bool> full;
    Edge(const std::vector<engine::SplineFrame>& frames, float offset, float height) {
        const float sign = offset < 0.f ? -1.f : 1.f;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const float reach = std::min(std::abs(offset), FoldMargin * InsideRadius(frames, i, sign));
            points.push_back(frames[i].position + Side(frames[i]) * (sign * reach) +
                             frames[i].normal * height);
            full.push_back(reach >= std::abs(offset));
        }
    }
};

// Adds a triangle turned to face along the normal; one collapsed to a line is left out.
void Triangle(engine::MeshData& data, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    if (glm::dot(cross, cross) < 1e-12f) {
        return;
    }
    if (glm::dot(cross, normal) < 0.f) {
        std::swap(b, c);
    }
    const auto first = static_cast<std::uint32_t>(data.vertices.size());
    data.vertices.insert(data.vertices.end(), {{a, normal}, {b, normal}, {c, normal}});
    data.indices.insert(data.indices.end(), {first, first + 1, first + 2});
}

// A strip between two edges of equal length, each quad facing along its normal.
// With `wholeOnly`, quads where either edge draws in are left out.
template <typename NormalAt>
void Strip(engine::MeshData& data, const Edge& from, const Edge& to, bool wholeOnly, NormalAt normalAt) {
    for (std::size_t i = 0; i + 1 < from.points.size(); ++i) {
        if (wholeOnly && !(from.full[i] && from.full[i + 1] && to.full[i] && to.full[i + 1])) {
            continue;
        }
        const glm::vec3 normal = normalAt(i);
        Triangle(data, from.points[i], to.points[i], to.points[i + 1], normal);
        Triangle(data, from.points[i], to.points[i + 1], from.points[i + 1], normal);
    }
}

// A raised band between two signed distances from the middle (inner < outer): its top and both walls down to
// the spline. A rail (`wholeOnly`) stops inside corners too tight for it, where the belt's other arm lies.
void Band(engine::MeshData& data, const std::vector<engine::SplineFrame>& frames, float inner, float outer,
          float top, bool wholeOnly) {
    const Edge innerTop(frames, inner, top);
    const Edge outerTop(frames, outer, top);
    const Edge innerFoot(frames, inner, 0.f);
    const Edge outerFoot(frames, outer, 0.f);
    Strip(data, innerTop, outerTop, wholeOnly, [&](std::size_t i) { return frames[i].normal; });
    Strip(data, outerTop, outerFoot, wholeOnly, [&](std::size_t i) { return Side(frames[i]); });
    Strip(data, innerTop, innerFoot, wholeOnly, [&](std::size_t i) { return -Side(frames[i]); });
}

void MoveBy(engine::MeshData& data, glm::vec3 offset) {
    for (engine::MeshVertex& vertex : data.vertices) {
        vertex.position += offset;
    }
}

void AddBetween(const engine::SplinePath& path, double from, double to, int depth,
                std::vector<engine::SplineFrame>& frames) {
    const engine::SplineFrame end = path.FrameAt(to);
    const float turn =
        glm::degrees(std::acos(std::clamp(glm::dot(frames.back().tangent, end.tangent), -1.f, 1.f)));
    if (turn > MostTurnDegrees && depth < MostSplits) {
        const double middle = (from + to) * 0.5;
        AddBetween(path, from, middle, depth + 1, frames);
        AddBetween(path, middle, to, depth + 1, frames);
        return;
    }
    frames.push_back(end);
}

} // namespace

std::vector<engine::SplineFrame> BeltFrames(const engine::SplinePath& path) {
    const auto steps = std::max(1, static_cast<int>(std::ceil(path.Length() / SampleSpacing)));
    std::vector<engine::SplineFrame> frames{path.FrameAt(0.0)};
    for (int i = 1; i <= steps; ++i) {
        AddBetween(path, static_cast<double>(i - 1) / steps, static_cast<double>(i) / steps, 0, frames);
    }
    return frames;
}

BeltMeshes LayBelt(const std::vector<engine::SplineFrame>& frames, float width) {
    BeltMeshes meshes;
    const float half = width * 0.5f;
    Band(meshes.belt, frames, -half, half, BeltMeshes::Top, false);
    const float railInner = half - 0.01f;
    const float railOuter = railInner + BeltMeshes::RailWidth;
    Band(meshes.rails, frames, -railOuter, -railInner, BeltMeshes::RailTop, true);
    Band(meshes.rails, frames, railInner, railOuter, BeltMeshes::RailTop, true);
    // Centred on the surface alone: a mesh's bounds reach as far either side of its centre, so the surface's
    // top is the top of its bounds, where the toys' shadows fall (the rails would lift it above them).
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    for (const engine::MeshVertex& vertex : meshes.belt.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    meshes.centre = meshes.belt.vertices.empty() ? glm::vec3(0.f) : (low + high) * 0.5f;
    MoveBy(meshes.belt, -meshes.centre);
    MoveBy(meshes.rails, -meshes.centre);
    return meshes;
}

} // namespace clawline::game
