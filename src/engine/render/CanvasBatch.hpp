#pragma once
// The canvas UI of one frame as the GPU takes it: every quad in one vertex list, cut into draws only where
// the pass changes (a mask entering or leaving the stencil). The lists keep their storage between frames.
#include "engine/render/gl/CanvasShaders.hpp"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace clawline::engine {

struct CanvasVertex {
    glm::vec2 position{0.f}; // screen pixels, origin bottom left
    glm::vec2 local{0.f};    // the shape's own point from its centre, or a glyph's atlas coordinate
    glm::vec4 colour{1.f};
    glm::vec4 shape{0.f}; // half size, corner radius, kind
};

// What a draw does: paints colour where the stencil holds its depth, or raises (Enter) or lowers (Leave) the
// stencil by one under its shapes where it holds the depth.
enum class CanvasPass { Colour, Enter, Leave };

struct CanvasDraw {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    CanvasPass pass = CanvasPass::Colour;
    int depth = 0;
};

// The corners of a quad in the order bottom left, top left, top right, bottom right.
using QuadCorners = std::array<glm::vec2, 4>;

class CanvasBatch {
public:
    // Empties the lists for a new frame (their storage stays).
    void Clear();
    // Sets the pass of the quads added next; a change starts a new draw.
    void SetPass(CanvasPass pass, int depth);
    // Adds a quad: its corners on screen, the matching local points, its colour and its shape.
    void AddQuad(const QuadCorners& screen, const QuadCorners& local, glm::vec4 colour, glm::vec4 shape);
    // Adds a rectangle that covers the whole screen of that size (a full-screen pass of the stencil).
    void AddScreenQuad(glm::vec2 screenSize);

    const std::vector<CanvasVertex>& Vertices() const noexcept { return _vertices; }
    const std::vector<CanvasDraw>& Draws() const noexcept { return _draws; }

private:
    std::vector<CanvasVertex> _vertices;
    std::vector<CanvasDraw> _draws;
    CanvasPass _pass = CanvasPass::Colour;
    int _depth = 0;
};

// The shape value of a vertex.
inline glm::vec4 CanvasShape(glm::vec2 halfSize, float radius, gl::shaders::CanvasKind kind) {
    return {halfSize, radius, static_cast<float>(kind)};
}

} // namespace clawline::engine
