// The labels font's bake kept on disk: read back the same at the next start, baked again when the font file
// changes, and a damaged or unwritable cache only costs a bake.
#include "engine/render/gl/GlyphAtlas.hpp"
#include "OffscreenRenderTest.hpp"
#include "engine/render/gl/GlyphCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace clawline::engine::gl {
namespace {

namespace fs = std::filesystem;

const fs::path DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path DejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Gives each test a GL context and a private copy of a font. Where the fonts or the context are
// missing, the tests are skipped, not failed.
class GlyphAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(DejaVu) || !fs::exists(DejaVuBold)) {
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        }
        window = OpenOffscreenWindow({64, 64});
        if (!window) {
            GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
        }
        folder = fs::temp_directory_path() / ("clawline-glyphs-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The tests use a copy because one of them overwrites the font file; the installed one
        // stays untouched.
        font = folder / "font.ttf";
        fs::copy_file(DejaVu, font);
    }
    // Runs after a skipped SetUp as well, when folder may still be an empty path with nothing to
    // remove.
    void TearDown() override { fs::remove_all(folder); }

    // Throws if no cache folder was made, and the order of the files is unspecified.
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder / "cache")) {
            files.push_back(entry.path());
        }
        return files;
    }
    // Compares exactly, without a tolerance, because a cached bake must return the same numbers.
    // The sample takes in a space, which has no outline, and the euro sign, which lies outside
    // Latin-1.
    static void ExpectSameGlyphs(const GlyphAtlas& a, const GlyphAtlas& b) {
        EXPECT_EQ(a.Ascent(), b.Ascent());
        EXPECT_EQ(a.LineHeight(), b.LineHeight());
        for (const char32_t code : {U'A', U'g', U' ', U'\u20AC'}) {
            EXPECT_EQ(a.Find(code).uvMin, b.Find(code).uvMin);
            EXPECT_EQ(a.Find(code).uvMax, b.Find(code).uvMax);
            EXPECT_EQ(a.Find(code).offset, b.Find(code).offset);
            EXPECT_EQ(a.Find(code).advance, b.Find(code).advance);
            EXPECT_EQ(a.Find(code).visible, b.Find(code).visible);
        }
    }

    // Owns the GL context. The atlases are locals of the test bodies, so they are gone before it
    // closes.
    std::unique_ptr<Window> window;
    fs::path folder;
    fs::path font;
};

TEST_F(GlyphAtlasTest, ABakeIsKeptAndReadBackTheSameAtTheNextStart) {
    const fs::path files[] = {font};
    const GlyphAtlas baked(files, folder / "cache");
    ASSERT_TRUE(baked.Loaded());
    EXPECT_FALSE(baked.FromCache());
    ASSERT_EQ(CacheFiles().size(), 1u);

    const GlyphAtlas read(files, folder / "cache");
    ASSERT_TRUE(read.Loaded());
    EXPECT_TRUE(read.FromCache());
    ExpectSameGlyphs(baked, read);
}

TEST_F(GlyphAtlasTest, ABakeDoneAheadInStepsIsWhatTheAtlasReadsBack) {
    const fs::path files[] = {font};
    GlyphBakeAhead ahead(files, folder / "cache");
    std::size_t steps = 0;
    while (!ahead.Done()) {
        ahead.Bake(7);
        // Each step must bake at least one glyph, so more steps than glyphs means no progress;
        // without this bound the loop could hang.
        ASSERT_LE(++steps, GlyphBakeAhead::GlyphCount()) << "the bake never ends";
    }
    // The division rounds up, as the last step may be a partial one: 95 glyphs at 7 a step would
    // take (95 + 6) / 7 = 14 steps, 13 full ones and one of 4.
    EXPECT_EQ(steps, (GlyphBakeAhead::GlyphCount() + 6) / 7);

    const GlyphAtlas read(files, folder / "cache");
    EXPECT_TRUE(read.FromCache());
    // The atlas without a cache folder bakes in one go, so this compares the stepwise bake with
    // the ordinary one.
    ExpectSameGlyphs(read, GlyphAtlas(files, {}));
    EXPECT_TRUE(GlyphBakeAhead(files, folder / "cache").Done()) << "kept: nothing is baked again";
    EXPECT_TRUE(GlyphBakeAhead(files, {}).Done()) << "no folder to keep it in: the atlas bakes for itself";
}

TEST_F(GlyphAtlasTest, AChangedFontFileIsBakedAgain) {
    const fs::path files[] = {font};
    const GlyphAtlas regular(files, folder / "cache");
    // Same path, other contents: a cache that went by the path alone would return the regular face
    // here.
    fs::copy_file(DejaVuBold, font, fs::copy_options::overwrite_existing);
    const GlyphAtlas bold(files, folder / "cache");
    EXPECT_FALSE(bold.FromCache());
    EXPECT_GT(bold.Find(U'W').advance, regular.Find(U'W').advance) << "the bold face's own glyphs";
    // The new bake is stored beside the old one and does not replace it.
    EXPECT_EQ(CacheFiles().size(), 2u);
    const fs::path boldFiles[] = {DejaVuBold};
    ExpectSameGlyphs(bold, GlyphAtlas(boldFiles, {}));
}

TEST_F(GlyphAtlasTest, ADamagedOrUnwritableCacheOnlyCostsABake) {
    const fs::path files[] = {font};
    const GlyphAtlas first(files, folder / "cache");
    const fs::path cacheFile = CacheFiles().at(0);
    // The list is built once, before the first resize, so the last size is one byte short of the
    // intact file. The others leave it empty or cut it off after 40 bytes.
    for (const std::uintmax_t size : {std::uintmax_t{0}, std::uintmax_t{40}, fs::file_size(cacheFile) - 1}) {
        SCOPED_TRACE(size);
        fs::resize_file(cacheFile, size);
        const GlyphAtlas damaged(files, folder / "cache");
        EXPECT_FALSE(damaged.FromCache());
        ExpectSameGlyphs(first, damaged);
        // Also restores a complete file for the next round to damage.
        EXPECT_TRUE(GlyphAtlas(files, folder / "cache").FromCache()) << "the damaged file was replaced";
    }

    // A cache folder that cannot be made (its parent is a file), as in a read-only install.
    std::ofstream(folder / "plain-file") << "x";
    const GlyphAtlas unwritable(files, folder / "plain-file" / "cache");
    EXPECT_TRUE(unwritable.Loaded());
    EXPECT_FALSE(unwritable.FromCache());
    // The glyphs must not depend on whether the bake could be kept.
    ExpectSameGlyphs(first, unwritable);
}

} // namespace
} // namespace clawline::engine::gl
