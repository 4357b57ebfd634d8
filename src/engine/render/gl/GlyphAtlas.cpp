/*
 * Turns the first usable font file into a table of glyph boxes and a one-channel distance texture,
 * and answers character lookups from them. A face must pass a table check and open in
 * stb_truetype; its bytes and the bake settings then give a cache key. A matching cache file is
 * used as it is, otherwise GlyphBaker renders, packs and assembles the characters. GlyphBakeAhead
 * runs the same baker in small steps without touching GL and leaves only the cache file, so it
 * helps only if it finishes before the atlas is built. Building a GlyphAtlas needs a current GL
 * context.
 */
#include "engine/render/gl/GlyphAtlas.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/gl/GlyphCache.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace clawline::engine::gl {
namespace {

constexpr float BakePixels = 48.f; // glyphs are baked this tall (ascent to descent)
constexpr int Padding = 6;         // distance texels around each glyph
constexpr int AtlasWidth = 1024;
// Find uses this directly as an index into the glyphs, so it has to stay below 256.
constexpr char32_t Fallback = U'?';
// Punctuation above Latin-1 that the game's texts use.
constexpr char32_t Extras[] = {U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                               U'\u2026', U'\u20AC', U'\u2013', U'\u2014'};

// A file that cannot be opened gives an empty vector, which LooksLikeFont then refuses for its
// size.
std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})
              : std::vector<unsigned char>{};
}

// Reads `bytes` bytes, at most four, most significant first: 00 0A gives 10. It does not check the
// range, so callers compare with the file's size first.
std::uint32_t BigEndian(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = value << 8 | data[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// stb_truetype trusts its input, so a file is only handed over when it is a single TrueType or OpenType face
// whose table directory and tables lie inside the file.
bool LooksLikeFont(const std::vector<unsigned char>& data) {
    if (data.size() < 12) {
        return false;
    }
    const std::uint32_t tag = BigEndian(data, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
        return false;
    }
    // The directory is a 12-byte header and 16 bytes a table, so 10 tables need 172 bytes. This
    // check has to come before the loop, which reads every entry.
    const std::size_t tables = BigEndian(data, 4, 2);
    if (12 + 16 * tables > data.size()) {
        return false;
    }
    for (std::size_t table = 0; table < tables; ++table) {
        const std::size_t entry = 12 + 16 * table;
        // Both values are widened to 64 bits so that their sum cannot wrap round and pass the
        // comparison below.
        const std::uint64_t offset = BigEndian(data, entry + 8, 4);
        const std::uint64_t length = BigEndian(data, entry + 12, 4);
        if (offset + length > data.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

// `info` keeps pointers into `data`, so the two live and die together. The face outlasts the bake
// because Kerning still reads the font's tables.
struct GlyphAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.f; // font units to a font size of 1
};

std::vector<std::filesystem::path> GlyphAtlas::DefaultFontFiles() {
    const std::filesystem::path fonts = "/usr/share/fonts/truetype";
    return {fonts / "comfortaa/Comfortaa-Bold.ttf", fonts / "comfortaa/Comfortaa-Regular.ttf",
            fonts / "dejavu/DejaVuSans-Bold.ttf", fonts / "dejavu/DejaVuSans.ttf"};
}

GlyphAtlas::GlyphAtlas(std::span<const std::filesystem::path> fontFiles,
                       const std::filesystem::path& cacheFolder) {
    for (const std::filesystem::path& file : fontFiles) {
        // A Bake that fails returns before it changes any member, so the next file starts from a
        // clean state.
        if (Bake(file, cacheFolder)) {
            Log::Info("Labels are drawn in " + file.string() + (_fromCache ? " (read from the cache)" : ""));
            return;
        }
    }
    Log::Warning("No font file found for the labels (install fonts-comfortaa or fonts-dejavu-core); text is "
                 "not drawn");
}

GlyphAtlas::~GlyphAtlas() {
    if (_texture != 0) {
        glDeleteTextures(1, &_texture);
    }
}

namespace {

// The characters baked: Latin-1 by code, then the extras.
std::vector<char32_t> BakedCodes() {
    std::vector<char32_t> codes;
    // Control characters get slots too, though they are never drawn, so that a code below 256 is
    // its own index; the nine extras follow from 256, 265 glyphs in all.
    for (char32_t code = 0; code < 256; ++code) {
        codes.push_back(code);
    }
    codes.insert(codes.end(), std::begin(Extras), std::end(Extras));
    return codes;
}

// What a bake depends on besides the font, so that changing any of it bakes again.
std::uint64_t BakeSettings() {
    std::uint64_t hash = 1469598103934665603ull;
    // Each value is folded into the running hash in turn, so the order of the characters counts as
    // well as which they are.
    const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    mix(static_cast<std::uint64_t>(BakePixels * 1000.f));
    mix(Padding);
    mix(AtlasWidth);
    for (const char32_t code : BakedCodes()) {
        mix(code);
    }
    return hash;
}

// Reads a font file into `data` and opens its face; false when it is not a font stb_truetype can take.
bool OpenFace(const std::filesystem::path& file, std::vector<unsigned char>& data, stbtt_fontinfo& info) {
    // Filling `data` again frees what an earlier `info` pointed to, so the two are always replaced
    // together, and `data` must not change while `info` is in use.
    data = ReadFile(file);
    return LooksLikeFont(data) && stbtt_InitFont(&info, data.data(), 0) != 0;
}

// Font units to a font size of 1 (the face's ascent minus descent).
float FaceScale(const stbtt_fontinfo& info) {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The descent is negative, so the difference is the full height: 900 and -300 give 1/1200.
    return 1.f / static_cast<float>(ascent - descent);
}

} // namespace

// Places glyph boxes left to right in rows of the atlas.
struct ShelfPacker {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    glm::ivec2 Place(int width, int height) {
        // A box that would cross the right side starts a new row below the tallest box of this
        // one: at x = 1000 a width of 30 reaches 1030, past 1024.
        if (x + width > AtlasWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        const glm::ivec2 at(x, y);
        // The spare texel here and in the row height keeps linear filtering from picking up a
        // neighbouring glyph.
        x += width + 1;
        rowHeight = std::max(rowHeight, height + 1);
        return at;
    }
};

// Bakes every character's distance field into one atlas, a glyph at a time; `scale` takes font units to a
// font size of 1.
class GlyphBaker {
public:
    // Only a reference to `info` is kept, so it and the font data behind it must outlive the
    // baker.
    GlyphBaker(const stbtt_fontinfo& info, float scale)
        : _info(info), _scale(scale), _codes(BakedCodes()), _bitmaps(_codes.size()) {
        _baked.glyphs.resize(_codes.size());
    }
    ~GlyphBaker() {
        // Frees what a bake dropped halfway still holds; Finish() clears the pointers it has
        // freed, so nothing is freed twice.
        for (const Bitmap& bitmap : _bitmaps) {
            stbtt_FreeSDF(bitmap.pixels, nullptr);
        }
    }
    GlyphBaker(const GlyphBaker&) = delete;
    GlyphBaker& operator=(const GlyphBaker&) = delete;

    bool Done() const noexcept { return _next == _codes.size(); }

    // Handles one character and moves on, whether or not it has a shape; must not be called once
    // Done() is true.
    void BakeNext() {
        const std::size_t i = _next++;
        const int code = static_cast<int>(_codes[i]);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&_info, code, &advance, &bearing);
        // Set before the early returns, so that a character without a bitmap, such as a space,
        // still moves the pen.
        _baked.glyphs[i].advance = static_cast<float>(advance) * _scale;
        if (code < 32 || stbtt_FindGlyphIndex(&_info, code) == 0) {
            return;
        }
        glm::ivec2 offset{0};
        Bitmap& bitmap = _bitmaps[i];
        // The edge is stored as 128 and the value changes by 128 / 6, about 21.3, a texel, so it
        // reaches 0 six texels outside, just where the padding ends.
        bitmap.pixels =
            stbtt_GetCodepointSDF(&_info, _scale * BakePixels, code, Padding, 128, 128.f / Padding,
                                  &bitmap.size.x, &bitmap.size.y, &offset.x, &offset.y);
        if (!bitmap.pixels) {
            return;
        }
        bitmap.at = _packer.Place(bitmap.size.x, bitmap.size.y);
        // stb_truetype measures down from the baseline to the box's top, while Glyph wants its
        // bottom with y up. A top at -40 and a height of 46 put the bottom at 6 below, so the
        // offset is -6 / 48 = -0.125.
        _baked.glyphs[i].offset = glm::vec2(offset.x, -(offset.y + bitmap.size.y)) / BakePixels;
        _baked.glyphs[i].size = glm::vec2(bitmap.size) / BakePixels;
        _baked.glyphs[i].visible = true;
    }

    // The atlas of every glyph baked; once Done().
    BakedGlyphs Finish() {
        _baked.width = AtlasWidth;
        // At least one row, so that a font with nothing to draw still gives a texture size the
        // cache accepts.
        _baked.height = std::max(_packer.y + _packer.rowHeight, 1);
        _baked.pixels.assign(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(_baked.height),
                             0);
        const glm::vec2 atlasSize(AtlasWidth, _baked.height);
        for (std::size_t i = 0; i < _codes.size(); ++i) {
            Bitmap& bitmap = _bitmaps[i];
            if (!bitmap.pixels) {
                continue;
            }
            // The atlas is stored top row first, like the bitmaps; the glyph's bottom is the box's last row.
            for (int row = 0; row < bitmap.size.y; ++row) {
                std::copy_n(bitmap.pixels + row * bitmap.size.x, bitmap.size.x,
                            _baked.pixels.begin() + (bitmap.at.y + row) * AtlasWidth + bitmap.at.x);
            }
            // Row 0 is the top, so the bottom edge has the larger v and uvMin.y is greater than
            // uvMax.y.
            _baked.glyphs[i].uvMin = glm::vec2(bitmap.at.x, bitmap.at.y + bitmap.size.y) / atlasSize;
            _baked.glyphs[i].uvMax = glm::vec2(bitmap.at.x + bitmap.size.x, bitmap.at.y) / atlasSize;
            stbtt_FreeSDF(bitmap.pixels, nullptr);
            bitmap.pixels = nullptr;
        }
        return std::move(_baked);
    }

private:
    struct Bitmap {
        unsigned char* pixels = nullptr;
        glm::ivec2 size{0};
        glm::ivec2 at{0};
    };
    const stbtt_fontinfo& _info;
    float _scale;
    std::vector<char32_t> _codes;
    std::vector<Bitmap> _bitmaps;
    BakedGlyphs _baked;
    ShelfPacker _packer;
    std::size_t _next = 0;
};

namespace {

BakedGlyphs BakeGlyphs(const stbtt_fontinfo& info, float scale) {
    GlyphBaker baker(info, scale);
    while (!baker.Done()) {
        baker.BakeNext();
    }
    return baker.Finish();
}

} // namespace

float GlyphAtlas::EdgeShift(float width) noexcept {
    // The field is 0.5 on the edge and falls by (0.5 / Padding) a texel outwards; a font size is BakePixels.
    constexpr float PerFontSize = BakePixels * 0.5f / static_cast<float>(Padding);
    constexpr float MostShift = 0.4f; // past this the field runs out before the glyph's box does
    return std::clamp(width * PerFontSize, 0.f, MostShift);
}

std::filesystem::path GlyphAtlas::DefaultCacheFolder() {
    // The XDG rules ignore a relative (or empty) cache home.
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME");
        cacheHome != nullptr && std::filesystem::path(cacheHome).is_absolute()) {
        return std::filesystem::path(cacheHome) / "clawline";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".cache" / "clawline";
    }
    return {};
}

bool GlyphAtlas::Bake(const std::filesystem::path& file, const std::filesystem::path& cacheFolder) {
    auto face = std::make_unique<Face>();
    if (!OpenFace(file, face->data, face->info)) {
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    face->scale = FaceScale(face->info);

    const std::uint64_t key = GlyphCacheKey(face->data, BakeSettings());
    // An empty path stands for no cache, and both the reading and the writing below are skipped
    // for it.
    const std::filesystem::path cacheFile =
        cacheFolder.empty() ? cacheFolder : GlyphCacheFile(cacheFolder, key);
    std::optional<BakedGlyphs> baked;
    if (!cacheFile.empty()) {
        baked = ReadGlyphCache(cacheFile, key, BakedCodes().size());
    }
    _fromCache = baked.has_value();
    if (!baked) {
        baked = BakeGlyphs(face->info, face->scale);
        if (!cacheFile.empty() && !WriteGlyphCache(cacheFile, key, *baked)) {
            Log::Info("Cannot keep the baked labels font in " + cacheFile.string() +
                      "; it is baked again at the next start");
        }
    }

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are one byte a texel with no filling between them. The setting is left at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, baked->width, baked->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 baked->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    _ascent = static_cast<float>(ascent) * face->scale;
    _descent = static_cast<float>(descent) * face->scale;
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * face->scale;
    _glyphs = std::move(baked->glyphs);
    _extras.assign(std::begin(Extras), std::end(Extras));
    // Moving the pointer leaves the Face where it is, so the addresses inside its `info` stay
    // valid.
    _face = std::move(face);
    _fontFile = file;
    return true;
}

// `baker` refers to `info`, which points into `data`; declared last, it is destroyed first.
struct GlyphBakeAhead::State {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::uint64_t key = 0;
    std::filesystem::path cacheFile;
    std::unique_ptr<GlyphBaker> baker;
};

// Picks the font, key and file name just as GlyphAtlas::Bake does, so the atlas finds the result
// only when given the same files and folder.
GlyphBakeAhead::GlyphBakeAhead(std::span<const std::filesystem::path> fontFiles,
                               const std::filesystem::path& cacheFolder)
    : _state(std::make_unique<State>()) {
    if (cacheFolder.empty()) {
        return; // nowhere to keep it: the atlas bakes for itself
    }
    for (const std::filesystem::path& file : fontFiles) {
        if (!OpenFace(file, _state->data, _state->info)) {
            continue;
        }
        _state->key = GlyphCacheKey(_state->data, BakeSettings());
        _state->cacheFile = GlyphCacheFile(cacheFolder, _state->key);
        std::error_code error;
        // Only the file's presence is tested; if its content is then refused, the atlas bakes for
        // itself.
        if (!std::filesystem::exists(_state->cacheFile, error)) {
            _state->baker = std::make_unique<GlyphBaker>(_state->info, FaceScale(_state->info));
        }
        return; // the atlas takes the first font that opens, as this does
    }
}

GlyphBakeAhead::~GlyphBakeAhead() = default;

void GlyphBakeAhead::Bake(std::size_t glyphs) {
    GlyphBaker* baker = _state->baker.get();
    // A null baker means there is nothing to do or the work is over, so further calls pass
    // straight through.
    for (std::size_t i = 0; baker && i < glyphs && !baker->Done(); ++i) {
        baker->BakeNext();
    }
    if (baker && baker->Done()) {
        // Unwritable, the atlas bakes again for itself and says so.
        WriteGlyphCache(_state->cacheFile, _state->key, baker->Finish());
        // Dropping the baker is what makes Done() true, whether or not the file could be written.
        _state->baker.reset();
    }
}

bool GlyphBakeAhead::Done() const noexcept {
    return !_state->baker;
}

std::size_t GlyphBakeAhead::GlyphCount() {
    return BakedCodes().size();
}

// Needs a loaded atlas, since the glyphs are filled only by a bake that succeeded. An extra is
// found by its place in the list: U+201C is at 2, so its glyph is 258.
const Glyph& GlyphAtlas::Find(char32_t codepoint) const {
    if (codepoint < 256) {
        const Glyph& glyph = _glyphs[codepoint];
        // The two spaces are invisible but returned as they are for their advance; other invisible
        // characters become the fallback.
        return glyph.visible || codepoint == U' ' || codepoint == U'\u00A0' ? glyph : _glyphs[Fallback];
    }
    const auto extra = std::find(_extras.begin(), _extras.end(), codepoint);
    if (extra != _extras.end() && _glyphs[256 + static_cast<std::size_t>(extra - _extras.begin())].visible) {
        return _glyphs[256 + static_cast<std::size_t>(extra - _extras.begin())];
    }
    return _glyphs[Fallback];
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) const {
    if (!_face) {
        return 0.f;
    }
    // The font gives kerning in its own units: -60 at a scale of 1/1200 is -0.05 font sizes.
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(left), static_cast<int>(right))) *
           _face->scale;
}

} // namespace clawline::engine::gl
