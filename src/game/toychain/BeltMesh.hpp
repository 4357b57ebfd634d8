#pragma once
// The belt laid along its conveyor as whole meshes: one surface and one pair of rails following the spline,
// so sharp corners stay closed (no plates fanning apart, no floor between them). On the inside of a corner
// tighter than the belt's half width the edge draws in toward the middle instead of folding back on itself.
#include "engine/render/MeshBuilder.hpp"
#include "engine/spline/SplinePath.hpp"

namespace clawline::game {

struct BeltMeshes {
    glm::vec3 centre{0.f};  // where the meshes sit in the world; their vertices are around it
    engine::MeshData belt;  // the surface, its top at BeltMeshes::Top above the spline
    engine::MeshData rails; // a rail along each edge
    static constexpr float Top = 0.4f;
    static constexpr float RailTop = 0.6f;
    static constexpr float RailWidth = 0.08f;
};

// Frames along the path close enough that no corner turns more than a few degrees between two of them.
std::vector<engine::SplineFrame> BeltFrames(const engine::SplinePath& path);

// The belt of this width along the frames, in world space around its centre.
BeltMeshes LayBelt(const std::vector<engine::SplineFrame>& frames, float width);

} // namespace clawline::game
