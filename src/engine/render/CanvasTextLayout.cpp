/*
 * Sets a label's coloured runs as glyph quads inside its rect. Add drives the steps in a fixed
 * order: Gather decodes the runs into items, Wrap cuts the items into lines, Balance may wrap
 * again to avoid a lone last word, and AddGlyphs places the quads. Items and lines are members
 * rebuilt for each label. Widths and advances are in units of the font size until they are
 * multiplied by it for placement.
 */
#include "engine/render/CanvasTextLayout.hpp"

#include "engine/canvas/Text.hpp"
#include "engine/render/gl/GlyphAtlas.hpp"

#include <string_view>

namespace clawline::engine {
namespace {

using gl::shaders::CanvasKind;

// The next character of UTF-8 text; a malformed byte reads as itself (Latin-1) so nothing is lost.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    // `at` must be inside the text; it moves past the bytes read, which lets the caller loop until
    // the end.
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // Plain ASCII, a stray continuation byte and a sequence cut off by the end of the text all
    // return the single byte.
    if (extra == 0 || at + static_cast<std::size_t>(extra) > text.size()) {
        return lead;
    }
    // Keeps the payload bits of the lead byte, then appends six per following byte: C3 A9 gives 3,
    // then 3 * 64 + 0x29 = 0xE9.
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80) {
            return lead;
        }
        code = code << 6 | (next & 0x3F);
        ++at;
    }
    return code;
}

// The share of a line's spare width that goes to its left: 0, 0.5 or 1.
float HorizontalFraction(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return 0.f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.f;
    default:
        return 0.5f;
    }
}

// The height in the rect to align to, from 0 at the bottom to 1 at the top, as y points up.
float VerticalFraction(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 1.f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 0.f;
    default:
        return 0.5f;
    }
}

glm::vec2 ToScreen(const glm::mat4& toScreen, glm::vec2 local) {
    return glm::vec2(toScreen * glm::vec4(local, 0.f, 1.f));
}

} // namespace

void CanvasTextLayout::Gather(const Text& text, float alpha, const gl::GlyphAtlas& atlas) {
    _items.clear();
    char32_t previous = 0;
    for (const TextRun& run : text.Runs()) {
        glm::vec4 colour = run.color;
        colour.a *= alpha;
        // Only spaces in the label's base colour allow a line break, so a phrase in another colour
        // stays together.
        const bool plain = run.color == text.Color();
        for (std::size_t at = 0; at < run.text.size();) {
            const char32_t code = NextCodepoint(run.text, at);
            // `previous` carries over from run to run, so a colour change does not break kerning;
            // a newline resets it.
            const float kerning = previous != 0 && code != U'\n' ? atlas.Kerning(previous, code) : 0.f;
            _items.push_back({code, colour, code == U'\n' ? 0.f : atlas.Find(code).advance + kerning, kerning,
                              code == U' ' && plain});
            previous = code == U'\n' ? 0 : code;
        }
    }
}

// Fills lines greedily. Each line is a half-open range of items, and the space or newline that
// ends it belongs to no line. With advances of 1 and a limit of 4, "ab cd" overflows at d and
// becomes [0, 2) and [3, 5), both 2 wide. Text without items still yields one empty line.
void CanvasTextLayout::Wrap(float maxWidth) {
    _lines.clear();
    constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t begin = 0;
    std::size_t lastSpace = None;
    float width = 0.f;
    float widthAtSpace = 0.f;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const char32_t code = _items[i].code;
        if (code == U'\n') {
            _lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.f;
            lastSpace = None;
            continue;
        }
        if (_items[i].breaks) {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += _items[i].advance;
        // A space past the edge does not force a break, and a word with no breakable space before
        // it runs over the limit.
        if (width > maxWidth && lastSpace != None && code != U' ') {
            // A word that runs past the right edge moves down to a line of its own.
            _lines.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1;
            lastSpace = None;
            width = 0.f;
            // The letters already read of the moved word now open the new line, so their advances
            // are counted again.
            for (std::size_t j = begin; j <= i; ++j) {
                width += _items[j].advance;
            }
        }
    }
    _lines.push_back({begin, _items.size(), width});
}

// When the last line is a single word, looks for a narrower width that keeps the line count, which
// moves words down to join it. It must get the same width as the Wrap before it, since that width
// is taken as known to fit.
void CanvasTextLayout::Balance(float maxWidth) {
    if (_lines.size() < 2) {
        return;
    }
    // This reference points into _lines, which Wrap rebuilds, so it is read only before the first
    // trial.
    const Line& last = _lines.back();
    for (std::size_t i = last.begin; i < last.end; ++i) {
        if (_items[i].breaks || _items[i].code == U'\n') {
            return;
        }
    }
    if (last.begin > 0 && _items[last.begin - 1].code == U'\n') {
        return; // a line of its own by the author's choice
    }
    const std::size_t count = _lines.size();
    float fits = maxWidth;
    // Half the width is the lower bound and is not tried itself. Ten halvings narrow the gap to
    // 1/2048 of the full width; for a width of 8 the first trial is 6, then 5 or 7.
    float tooNarrow = maxWidth * 0.5f;
    for (int step = 0; step < 10; ++step) {
        const float middle = (fits + tooNarrow) * 0.5f;
        Wrap(middle);
        (_lines.size() == count ? fits : tooNarrow) = middle;
    }
    // The last trial may have been too narrow, so the lines are rebuilt at the best width that
    // kept the count.
    Wrap(fits);
}

void CanvasTextLayout::Add(const Text& text, const Rectangle& rect, const glm::mat4& toScreen, float alpha,
                           const gl::GlyphAtlas& atlas, CanvasBatch& batch) {
    const float size = text.FontSize();
    if (!atlas.Loaded() || size <= 0.f) {
        return;
    }
    Gather(text, alpha, atlas);
    // The small slack keeps a line exactly as wide as the rect from wrapping through rounding.
    Wrap(rect.Width() / size + 1e-4f);
    Balance(rect.Width() / size + 1e-4f);
    const float blockHeight =
        (static_cast<float>(_lines.size()) - 1.f) * atlas.LineHeight() + atlas.Ascent() - atlas.Descent();
    const float down = VerticalFraction(text.Alignment());
    // For a rect from y 0 to 100 and a block 40 high, the top lands at 100 for upper, 70 for
    // middle and 40 for lower alignment.
    const float blockTop = rect.Min().y + rect.Height() * down + blockHeight * size * (1.f - down);
    const Placement place{rect, toScreen, size, blockTop - atlas.Ascent() * size, text.Alignment()};
    const float fill = gl::GlyphAtlas::EdgeShift(text.Weight());
    if (text.OutlineWidth() > 0.f && text.OutlineColor().a > 0.f) {
        // The ink goes first, under the letters, as the letters thickened by the outline's width.
        const glm::vec4 ink = text.OutlineColor();
        AddGlyphs(place, &ink, gl::GlyphAtlas::EdgeShift(text.Weight() + text.OutlineWidth()), atlas, batch);
    }
    // A null ink makes the letters use their own colours. All the ink is added before any letter,
    // so an outline cannot cover its neighbour.
    AddGlyphs(place, nullptr, fill, atlas, batch);
}

void CanvasTextLayout::AddGlyphs(const Placement& place, const glm::vec4* ink, float edgeShift,
                                 const gl::GlyphAtlas& atlas, CanvasBatch& batch) const {
    const float size = place.size;
    const float across = HorizontalFraction(place.alignment);
    float baseline = place.firstBaseline;
    // Glyph quads carry the edge shift in the radius slot and atlas coordinates as local points,
    // so the half size is left at zero.
    const glm::vec4 shape = CanvasShape(glm::vec2(0.f), edgeShift, CanvasKind::Glyph);
    for (const Line& line : _lines) {
        float pen = place.rect.Min().x + (place.rect.Width() - line.width * size) * across;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = _items[i];
            const gl::Glyph& glyph = atlas.Find(item.code);
            pen += item.kerning * size;
            // Multiplying by the item's alpha fades the outline together with its letter and the
            // groups above.
            const glm::vec4 colour = ink ? glm::vec4(glm::vec3(*ink), ink->a * item.colour.a) : item.colour;
            if (glyph.visible && colour.a > 0.f) {
                const glm::vec2 min = glm::vec2(pen, baseline) + glyph.offset * size;
                const glm::vec2 max = min + glyph.size * size;
                const glm::mat4& toScreen = place.toScreen;
                const QuadCorners screen{ToScreen(toScreen, min), ToScreen(toScreen, {min.x, max.y}),
                                         ToScreen(toScreen, max), ToScreen(toScreen, {max.x, min.y})};
                const QuadCorners uv{glyph.uvMin, glm::vec2(glyph.uvMin.x, glyph.uvMax.y), glyph.uvMax,
                                     glm::vec2(glyph.uvMax.x, glyph.uvMin.y)};
                batch.AddQuad(screen, uv, colour, shape);
            }
            // The advance already includes the kerning applied before the glyph, so only the rest
            // is added: -0.05 and then 0.60 for an advance of 0.55. Invisible glyphs such as
            // spaces still move the pen.
            pen += (item.advance - item.kerning) * size;
        }
        baseline -= atlas.LineHeight() * size;
    }
}

} // namespace clawline::engine
