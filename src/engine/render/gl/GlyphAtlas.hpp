#pragma once
// The UI's font: a TrueType face baked into one texture of signed distances, so labels of every size draw
// sharp from the same glyphs. The bake is kept in a cache folder and read back at the next start (baking
// takes a fifth of a second); a changed font file is baked again. Metrics are given for a font size of 1
// (the face's ascent minus descent); multiply by the label's size.
#include "engine/render/gl/Gl.hpp"
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace clawline::engine::gl {

struct Glyph {
    glm::vec2 uvMin{0.f};  // atlas coordinates of the glyph's box, bottom left
    glm::vec2 uvMax{0.f};  // and top right
    glm::vec2 offset{0.f}; // bottom left of the box from the pen on the baseline, y up
    glm::vec2 size{0.f};
    float advance = 0.f;
    bool visible = false; // false for spaces
};

class GlyphAtlas {
public:
    // Bakes (or reads from the cache folder, when it holds this font's bake) the first of the font files that
    // can be read; with none, Loaded() is false and that is logged. An empty folder keeps no cache.
    explicit GlyphAtlas(std::span<const std::filesystem::path> fontFiles,
                        const std::filesystem::path& cacheFolder = DefaultCacheFolder());
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The game's font (Comfortaa) first, DejaVu Sans after it.
    static std::vector<std::filesystem::path> DefaultFontFiles();

    // $XDG_CACHE_HOME/clawline, else ~/.cache/clawline; empty when neither is known.
    static std::filesystem::path DefaultCacheFolder();

    // True when a font was baked.
    bool Loaded() const noexcept { return _texture != 0; }
    // True when the glyphs were read from the cache instead of baked.
    bool FromCache() const noexcept { return _fromCache; }
    // The file the glyphs come from (empty when none).
    const std::filesystem::path& FontFile() const noexcept { return _fontFile; }
    // The glyph of a character; characters the atlas lacks show as a question mark.
    const Glyph& Find(char32_t codepoint) const;
    // The extra advance between two characters.
    float Kerning(char32_t left, char32_t right) const;
    // The height of capitals and tall letters above the baseline, and the depth below it (negative).
    float Ascent() const noexcept { return _ascent; }
    float Descent() const noexcept { return _descent; }
    // The distance from one baseline to the next.
    float LineHeight() const noexcept { return _lineHeight; }
    // How far a glyph's edge moves out (in the field's 0..1 values) to thicken it by `width` font sizes; held
    // within the room the field has around each glyph.
    static float EdgeShift(float width) noexcept;
    // The single-channel distance texture.
    GLuint Texture() const noexcept { return _texture; }

private:
    struct Face;
    bool Bake(const std::filesystem::path& file, const std::filesystem::path& cacheFolder);

    std::unique_ptr<Face> _face;
    std::filesystem::path _fontFile;
    std::vector<Glyph> _glyphs;    // Latin-1 by code, then the extras
    std::vector<char32_t> _extras; // the characters above Latin-1 that are baked, in _glyphs order
    float _ascent = 0.f;
    float _descent = 0.f;
    float _lineHeight = 1.f;
    GLuint _texture = 0;
    bool _fromCache = false;
};

// The atlas's bake done ahead of it, a few glyphs at a time, and kept in its cache folder, where the atlas
// then reads it: a start-up that gives the page a turn between its steps is never held up by the whole bake.
// Has nothing to do where the bake is already kept, no font opens or no folder is given.
class GlyphBakeAhead {
public:
    GlyphBakeAhead(std::span<const std::filesystem::path> fontFiles,
                   const std::filesystem::path& cacheFolder = GlyphAtlas::DefaultCacheFolder());
    ~GlyphBakeAhead();
    GlyphBakeAhead(const GlyphBakeAhead&) = delete;
    GlyphBakeAhead& operator=(const GlyphBakeAhead&) = delete;

    // Bakes up to `glyphs` more; the last one writes the bake into the cache folder.
    void Bake(std::size_t glyphs);
    bool Done() const noexcept;
    // How many glyphs a whole bake has.
    static std::size_t GlyphCount();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace clawline::engine::gl
