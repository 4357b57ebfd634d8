/*
 * Collects quads as six vertices each and groups neighbours with the same pass and depth into one
 * contiguous draw range.
 */
#include "engine/render/CanvasBatch.hpp"

namespace clawline::engine {

void CanvasBatch::Clear() {
    _vertices.clear();
    _draws.clear();
    _pass = CanvasPass::Colour;
    _depth = 0;
}

void CanvasBatch::SetPass(CanvasPass pass, int depth) {
    _pass = pass;
    _depth = depth;
}

void CanvasBatch::AddQuad(const QuadCorners& screen, const QuadCorners& local, glm::vec4 colour,
                          glm::vec4 shape) {
    // The comparison waits for a quad instead of happening in SetPass, so a pass that is set and
    // replaced with no quad in between leaves no empty draw and does not split the run.
    if (_draws.empty() || _draws.back().pass != _pass || _draws.back().depth != _depth) {
        _draws.push_back({static_cast<std::uint32_t>(_vertices.size()), 0, _pass, _depth});
    }
    // Two triangles: bottom left, top left, top right and bottom left, top right, bottom right.
    for (const std::size_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        _vertices.push_back({screen[corner], local[corner], colour, shape});
    }
    _draws.back().count += 6;
}

void CanvasBatch::AddScreenQuad(glm::vec2 screenSize) {
    const QuadCorners corners{glm::vec2(0.f), glm::vec2(0.f, screenSize.y), screenSize,
                              glm::vec2(screenSize.x, 0.f)};
    const glm::vec2 half = screenSize * 0.5f;
    // Local points are measured from the centre, in step with the half size in the shape: 800 by
    // 600 gives (-400, -300) to (400, 300).
    const QuadCorners local{-half, glm::vec2(-half.x, half.y), half, glm::vec2(half.x, -half.y)};
    AddQuad(corners, local, glm::vec4(1.f), CanvasShape(half, 0.f, gl::shaders::CanvasKind::Rectangle));
}

} // namespace clawline::engine
