#include "engine/render/gl/GlyphAtlas.hpp"

#include "engine/core/Log.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace clawline::engine::gl {
namespace {

constexpr float BakePixels = 48.f; // glyphs are baked this tall (ascent to descent)
constexpr int Padding = 6;         // distance texels around each glyph
constexpr int AtlasWidth = 1024;
constexpr char32_t Fallback = U'?';
// Punctuation above Latin-1 that the game's texts use.
constexpr char32_t Extras[] = {U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022',
                               U'\u2026', U'\u20AC', U'\u2013', U'\u2014'};

std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return in ? std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})
              : std::vector<unsigned char>{};
}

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
    const std::size_t tables = BigEndian(data, 4, 2);
    if (12 + 16 * tables > data.size()) {
        return false;
    }
    for (std::size_t table = 0; table < tables; ++table) {
        const std::size_t entry = 12 + 16 * table;
        const std::uint64_t offset = BigEndian(data, entry + 8, 4);
        const std::uint64_t length = BigEndian(data, entry + 12, 4);
        if (offset + length > data.size()) {
            return false;
        }
    }
    return true;
}

// Places glyph boxes left to right in rows of the atlas.
struct ShelfPacker {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    glm::ivec2 Place(int width, int height) {
        if (x + width > AtlasWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        const glm::ivec2 at(x, y);
        x += width + 1;
        rowHeight = std::max(rowHeight, height + 1);
        return at;
    }
};

} // namespace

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

GlyphAtlas::GlyphAtlas(std::span<const std::filesystem::path> fontFiles) {
    for (const std::filesystem::path& file : fontFiles) {
        if (Bake(file)) {
            Log::Info("Labels are drawn in " + file.string());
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

bool GlyphAtlas::Bake(const std::filesystem::path& file) {
    auto face = std::make_unique<Face>();
    face->data = ReadFile(file);
    if (!LooksLikeFont(face->data) || stbtt_InitFont(&face->info, face->data.data(), 0) == 0) {
        return false;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    face->scale = 1.f / static_cast<float>(ascent - descent);
    const float bakeScale = face->scale * BakePixels;

    std::vector<char32_t> codes;
    for (char32_t code = 0; code < 256; ++code) {
        codes.push_back(code);
    }
    codes.insert(codes.end(), std::begin(Extras), std::end(Extras));
    struct Bitmap {
        unsigned char* pixels = nullptr;
        glm::ivec2 size{0};
        glm::ivec2 at{0};
    };
    std::vector<Bitmap> bitmaps(codes.size());
    std::vector<Glyph> glyphs(codes.size());
    ShelfPacker packer;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = static_cast<int>(codes[i]);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&face->info, code, &advance, &bearing);
        glyphs[i].advance = static_cast<float>(advance) * face->scale;
        if (code < 32 || stbtt_FindGlyphIndex(&face->info, code) == 0) {
            continue;
        }
        glm::ivec2 offset{0};
        Bitmap& bitmap = bitmaps[i];
        bitmap.pixels = stbtt_GetCodepointSDF(&face->info, bakeScale, code, Padding, 128, 128.f / Padding,
                                              &bitmap.size.x, &bitmap.size.y, &offset.x, &offset.y);
        if (!bitmap.pixels) {
            continue;
        }
        bitmap.at = packer.Place(bitmap.size.x, bitmap.size.y);
        glyphs[i].offset = glm::vec2(offset.x, -(offset.y + bitmap.size.y)) / BakePixels;
        glyphs[i].size = glm::vec2(bitmap.size) / BakePixels;
        glyphs[i].visible = true;
    }
    const int height = packer.y + packer.rowHeight;
    std::vector<unsigned char> atlas(static_cast<std::size_t>(AtlasWidth) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const Bitmap& bitmap = bitmaps[i];
        if (!bitmap.pixels) {
            continue;
        }
        // The atlas is stored top row first, like the bitmaps; the glyph's bottom is the box's last row.
        for (int row = 0; row < bitmap.size.y; ++row) {
            std::copy_n(bitmap.pixels + row * bitmap.size.x, bitmap.size.x,
                        atlas.begin() + (bitmap.at.y + row) * AtlasWidth + bitmap.at.x);
        }
        const glm::vec2 atlasSize(AtlasWidth, height);
        glyphs[i].uvMin = glm::vec2(bitmap.at.x, bitmap.at.y + bitmap.size.y) / atlasSize;
        glyphs[i].uvMax = glm::vec2(bitmap.at.x + bitmap.size.x, bitmap.at.y) / atlasSize;
        stbtt_FreeSDF(bitmap.pixels, nullptr);
    }

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    _ascent = static_cast<float>(ascent) * face->scale;
    _descent = static_cast<float>(descent) * face->scale;
    _lineHeight = static_cast<float>(ascent - descent + lineGap) * face->scale;
    _glyphs = std::move(glyphs);
    _extras.assign(std::begin(Extras), std::end(Extras));
    _face = std::move(face);
    _fontFile = file;
    return true;
}

const Glyph& GlyphAtlas::Find(char32_t codepoint) const {
    if (codepoint < 256) {
        const Glyph& glyph = _glyphs[codepoint];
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
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&_face->info, static_cast<int>(left), static_cast<int>(right))) *
           _face->scale;
}

} // namespace clawline::engine::gl
