/*
 * Keeps a finished glyph bake in a binary file and reads it back only when it fits the request
 * exactly. The key hashes the font, the settings and the format version, and it both names the
 * file and stands in its header. Reading checks the header, then the glyphs, then the pixel count,
 * and gives nothing at the first mismatch, so the caller can bake instead. Writing builds all the
 * bytes in memory and puts the file in place with a rename.
 */
#include "engine/render/gl/GlyphCache.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace clawline::engine::gl {
namespace {

constexpr std::uint32_t Magic = 0x434C4741u; // "CLGA"
// Raise this whenever the layout below or the meaning of the stored values changes; as part of the
// key, it also gives the new files other names.
constexpr std::uint32_t Version = 1;
// Bounds both sides, so that width times height, at most 67,108,864, cannot overflow.
constexpr int MaxSide = 8192;

// Takes the hash so far, so calls can be chained and give the same result as one run over the
// joined bytes.
std::uint64_t Fnv(std::uint64_t hash, const void* data, std::size_t bytes) {
    const auto* at = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) {
        hash = (hash ^ at[i]) * 1099511628211ull;
    }
    return hash;
}

// Appends values in the machine's own byte order, one field at a time, so no struct padding
// reaches the file.
class Writer {
public:
    template <typename T>
    void Put(const T& value) {
        const auto* at = reinterpret_cast<const char*>(&value);
        bytes.insert(bytes.end(), at, at + sizeof(T));
    }
    std::vector<char> bytes;
};

class Reader {
public:
    explicit Reader(std::vector<char> data) : _data(std::move(data)) {}
    template <typename T>
    bool Get(T& value) {
        // `_at` never passes the end, so the subtraction cannot wrap below zero.
        if (_data.size() - _at < sizeof(T)) {
            return false;
        }
        // Copied rather than cast, because a value may start at any byte: each glyph takes 37
        // (nine floats and a flag), which soon breaks alignment.
        std::memcpy(&value, _data.data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    bool Get(std::vector<unsigned char>& out, std::size_t count) {
        if (_data.size() - _at != count) {
            return false; // the pixels are the rest of the file, exactly
        }
        out.assign(_data.begin() + static_cast<std::ptrdiff_t>(_at), _data.end());
        _at = _data.size();
        return true;
    }

private:
    std::vector<char> _data;
    std::size_t _at = 0;
};

// GetGlyph must read the same fields in the same order; a change here needs one there.
void PutGlyph(Writer& out, const Glyph& glyph) {
    for (const glm::vec2 v : {glyph.uvMin, glyph.uvMax, glyph.offset, glyph.size}) {
        out.Put(v.x);
        out.Put(v.y);
    }
    out.Put(glyph.advance);
    out.Put(static_cast<std::uint8_t>(glyph.visible));
}

bool GetGlyph(Reader& in, Glyph& glyph) {
    for (glm::vec2* v : {&glyph.uvMin, &glyph.uvMax, &glyph.offset, &glyph.size}) {
        if (!in.Get(v->x) || !in.Get(v->y)) {
            return false;
        }
    }
    std::uint8_t visible = 0;
    // Any flag but 0 or 1 means the content is damaged, and the whole file is refused.
    if (!in.Get(glyph.advance) || !in.Get(visible) || visible > 1) {
        return false;
    }
    glyph.visible = visible == 1;
    return true;
}

bool SideFits(int side) noexcept {
    return side > 0 && side <= MaxSide;
}

struct Header {
    std::uint32_t magic = 0;
    std::uint32_t version = 0;
    std::uint64_t key = 0;
    std::uint32_t count = 0;
};

// The header must be this build's, for this font and these settings, with as many glyphs as asked for.
bool GetHeader(Reader& in, std::uint64_t key, std::size_t glyphCount, BakedGlyphs& baked) {
    Header header;
    if (!in.Get(header.magic) || !in.Get(header.version) || !in.Get(header.key) || !in.Get(header.count) ||
        !in.Get(baked.width) || !in.Get(baked.height)) {
        return false;
    }
    return header.magic == Magic && header.version == Version && header.key == key &&
           header.count == glyphCount;
}

std::optional<std::vector<char>> ReadWhole(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream stream(file, std::ios::binary);
    // The stream is also tested because a file can have a size and still not open for reading.
    if (error || !stream) {
        return std::nullopt;
    }
    std::vector<char> data(static_cast<std::size_t>(size));
    if (!stream.read(data.data(), static_cast<std::streamsize>(data.size()))) {
        return std::nullopt;
    }
    return data;
}

} // namespace

std::uint64_t GlyphCacheKey(std::span<const unsigned char> font, std::uint64_t settings) {
    const std::uint64_t hash = Fnv(14695981039346656037ull, font.data(), font.size());
    return Fnv(Fnv(hash, &settings, sizeof(settings)), &Version, sizeof(Version));
}

std::filesystem::path GlyphCacheFile(const std::filesystem::path& folder, std::uint64_t key) {
    std::array<char, 17> hex{};
    for (int i = 0; i < 16; ++i) {
        // Takes four bits at a time from the top: i = 0 shifts by 60 and i = 15 by 0, so leading
        // zeros are kept and a key of 0x1F ends in "001f".
        hex[static_cast<std::size_t>(i)] = "0123456789abcdef"[(key >> (60 - 4 * i)) & 0xF];
    }
    return folder / ("glyphs-" + std::string(hex.data(), 16) + ".bin");
}

std::optional<BakedGlyphs> ReadGlyphCache(const std::filesystem::path& file, std::uint64_t key,
                                          std::size_t glyphCount) {
    std::optional<std::vector<char>> data = ReadWhole(file);
    if (!data) {
        return std::nullopt;
    }
    Reader in(std::move(*data));
    BakedGlyphs baked;
    if (!GetHeader(in, key, glyphCount, baked) || !SideFits(baked.width) || !SideFits(baked.height)) {
        return std::nullopt;
    }
    // The size is the caller's number, which the header has already matched, so a damaged count
    // cannot ask for a huge allocation.
    baked.glyphs.resize(glyphCount);
    for (Glyph& glyph : baked.glyphs) {
        if (!GetGlyph(in, glyph)) {
            return std::nullopt;
        }
    }
    const auto pixels = static_cast<std::size_t>(baked.width) * static_cast<std::size_t>(baked.height);
    if (!in.Get(baked.pixels, pixels)) {
        return std::nullopt;
    }
    return baked;
}

// Must put the fields in the order that GetHeader, GetGlyph and the pixel read take them.
bool WriteGlyphCache(const std::filesystem::path& file, std::uint64_t key, const BakedGlyphs& baked) {
    Writer out;
    out.Put(Magic);
    out.Put(Version);
    out.Put(key);
    out.Put(static_cast<std::uint32_t>(baked.glyphs.size()));
    out.Put(baked.width);
    out.Put(baked.height);
    for (const Glyph& glyph : baked.glyphs) {
        PutGlyph(out, glyph);
    }
    out.bytes.insert(out.bytes.end(), baked.pixels.begin(), baked.pixels.end());

    std::error_code error;
    // A failure here is not looked at, as opening the stream below then fails too.
    std::filesystem::create_directories(file.parent_path(), error);
    // A name of this process's own, so two games starting at once never write into one file.
    const std::filesystem::path aside = file.string() + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream stream(aside, std::ios::binary | std::ios::trunc);
        // The flush brings out errors such as a full disk here, where they can still be reported,
        // and not in the destructor.
        if (!stream || !stream.write(out.bytes.data(), static_cast<std::streamsize>(out.bytes.size())) ||
            !stream.flush()) {
            stream.close();
            std::filesystem::remove(aside, error);
            return false;
        }
    }
    // The stream is closed by now. Within one folder the rename replaces the old file in a single
    // step, so a reader finds the old bake, none or the whole new one, never a part.
    std::filesystem::rename(aside, file, error);
    if (error) {
        std::filesystem::remove(aside, error);
        return false;
    }
    return true;
}

} // namespace clawline::engine::gl
