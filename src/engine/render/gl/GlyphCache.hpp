#pragma once
// The baked glyph atlas kept on disk, so that the distance field is baked once per font and not at every
// start. A cache file is named after a key made of the font's bytes and the bake settings: a changed font
// (or a changed bake) finds no file and is baked again. Anything that does not read back whole and exactly
// is a miss; a place that cannot be written is skipped.
#include "engine/render/gl/GlyphAtlas.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace clawline::engine::gl {

struct BakedGlyphs {
    std::vector<Glyph> glyphs;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels; // width x height distances, top row first
};

// The key of a font's bake: its bytes and the settings the bake depends on.
std::uint64_t GlyphCacheKey(std::span<const unsigned char> font, std::uint64_t settings);
// The cache file for a key in a folder.
std::filesystem::path GlyphCacheFile(const std::filesystem::path& folder, std::uint64_t key);
// The bake kept in the file, or nothing when it is missing, of another key or damaged.
std::optional<BakedGlyphs> ReadGlyphCache(const std::filesystem::path& file, std::uint64_t key,
                                          std::size_t glyphCount);
// Keeps a bake (written aside and renamed into place, so a reader never sees half a file); false when it
// cannot be written.
bool WriteGlyphCache(const std::filesystem::path& file, std::uint64_t key, const BakedGlyphs& baked);

} // namespace clawline::engine::gl
