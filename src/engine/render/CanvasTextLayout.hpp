#pragma once
// Sets a label's text in its rect: its colour runs become glyph quads, wrapped at spaces to the rect's width
// (a highlighted run in another colour kept on one line, a lone last word evened out), broken at new lines,
// and placed by the label's alignment. Sizes are in the label's own units, so the canvas
// scale factor and any scale of the label or its parents carry over to the glyphs.
#include "engine/canvas/Rectangle.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/render/CanvasBatch.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::engine {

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
        bool breaks = false; // a space a line may end at: not one inside a highlighted run
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.f;
    };
    // Where the lines go: the label's rect and matrix, its font size and the first line's baseline.
    struct Placement {
        const Rectangle& rect;
        const glm::mat4& toScreen;
        float size = 0.f;
        float firstBaseline = 0.f;
        TextAnchor alignment;
    };
    void Gather(const Text& text, float alpha, const gl::GlyphAtlas& atlas);
    // One pass over the laid-out lines: in the runs' colours, or all in `ink` (its alpha times theirs).
    void AddGlyphs(const Placement& place, const glm::vec4* ink, float edgeShift, const gl::GlyphAtlas& atlas,
                   CanvasBatch& batch) const;
    void Wrap(float maxWidth);
    // A last line of one word (a widow) is evened out: the lines are wrapped as narrow as they go in as many.
    void Balance(float maxWidth);

    std::vector<Item> _items;
    std::vector<Line> _lines;
};

} // namespace clawline::engine
