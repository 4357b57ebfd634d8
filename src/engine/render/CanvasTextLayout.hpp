#pragma once
// Sets a label's text in its rect: its colour runs become glyph quads, wrapped at spaces to the rect's width,
// broken at new lines, and placed by the label's alignment. Sizes are in the label's own units, so the canvas
// scale factor and any scale of the label or its parents carry over to the glyphs.
#include "engine/canvas/Rectangle.hpp"
#include "engine/render/CanvasBatch.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::engine {

class Text;
namespace gl {
class GlyphAtlas;
}

class CanvasTextLayout {
public:
    // Adds the label's glyphs to the batch: `rect` is its local rect, `toScreen` its local-to-screen matrix,
    // `alpha` the canvas groups' alpha above it.
    void Add(const Text& text, const Rectangle& rect, const glm::mat4& toScreen, float alpha,
             const gl::GlyphAtlas& atlas, CanvasBatch& batch);

private:
    struct Item {
        char32_t code = 0;
        glm::vec4 colour{1.f};
        float advance = 0.f; // in units of the font size, with the kerning after the character before
        float kerning = 0.f;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.f;
    };
    void Gather(const Text& text, float alpha, const gl::GlyphAtlas& atlas);
    void Wrap(float maxWidth);

    std::vector<Item> _items;
    std::vector<Line> _lines;
};

} // namespace clawline::engine
