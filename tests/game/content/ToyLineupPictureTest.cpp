// Draws every toy kind side by side as the level camera sees them, riding away up the screen and riding
// across it, and checks that a player tells them apart: the same size on screen, every pair different in
// silhouette or in colour (for normal and colour-blind eyes), and no kind the colour of a belt it rides on.
// The lineup picture stays in the build folder for people to look at.
#include "ColourVision.hpp"
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/LevelCamera.hpp"
#include "game/content/ToysContent.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ToyBody.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

namespace clawline::game {
namespace {

// Wide and low, because the lineup is one long row for each heading, with only two headings to
// stack.
constexpr glm::ivec2 FrameSize{1280, 400};
// Narrow to suit the distant eye: at 100 units the view is nearly parallel, so toys at the ends of
// the row are drawn at almost the scale of those in the middle.
constexpr float FieldOfView = 6.f;
constexpr float Spacing = 1.7f;
constexpr float RowGap = 2.6f;
constexpr glm::vec4 Background{1.f, 0.f, 1.f, 1.f}; // no toy wears it
// Riding away from the camera (up the screen) and riding across it.
constexpr std::array<float, 2> Headings{0.f, 90.f};
// A mask has 64 x 64 = 4096 cells, whatever size the toy has on screen, so two masks can be
// compared cell by cell.
constexpr int MaskSide = 64;
// Taken from the enum's name table, so a kind added there joins the lineup and the checks by
// itself.
constexpr std::size_t KindCount = EnumNames<ToyId>::table.size();

// A pair of kinds passes with an overlap below this or with a colour difference of at least
// LeastColourDifference; one of the two is enough.
constexpr float MostShapeOverlap = 0.8f;
constexpr float LeastColourDifference = 20.f;
constexpr float LeastBeltDifference = 15.f;
// The largest average size over the smallest: 50 px against 40 px gives exactly 1.25 and still
// passes.
constexpr float MostSizeRatio = 1.25f;

// A silhouette scaled, keeping its proportions, until its longer side fills the square.
struct Silhouette {
    // Stored row by row: cell (x, y) is at y * MaskSide + x.
    std::vector<bool> filled = std::vector<bool>(MaskSide * MaskSide, false);
    // Measured before the scaling, so the size check can still use it. It stays zero when the toy
    // shows no pixel.
    glm::ivec2 extent{0}; // on screen, pixels
};

struct KindLook {
    std::string name;
    std::array<Silhouette, Headings.size()> silhouettes;
    glm::vec3 colour{0.f};     // the colour most of its pixels show
    // Unlit, as is the configured belt colour it is compared with, so lighting plays no part in
    // that check.
    glm::vec3 bodyColour{0.f}; // the material of its main part
};

// Judges by the channel that differs most and ignores alpha. Against the background (255, 0, 255),
// the pixel (240, 20, 250) differs by at most 20 and is background, while (230, 0, 255) differs by
// 25 and belongs to a toy.
bool IsBackground(glm::u8vec4 pixel) {
    const glm::ivec3 difference = glm::abs(glm::ivec3(pixel) - glm::ivec3(glm::vec3(Background) * 255.f));
    return std::max({difference.r, difference.g, difference.b}) <= 24;
}

// Works backwards, from each mask cell to the screen pixel under it, so enlarging a small toy
// leaves no holes in its mask. No pixels give an empty mask with a zero extent.
Silhouette ScaledSilhouette(const std::vector<glm::ivec2>& pixels) {
    Silhouette silhouette;
    if (pixels.empty()) {
        return silhouette;
    }
    glm::ivec2 low = pixels.front(), high = pixels.front();
    for (const glm::ivec2& p : pixels) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Both end pixels belong to the toy, hence the 1: columns 10 to 41 are 32 wide.
    silhouette.extent = high - low + 1;
    const std::set<std::pair<int, int>> lookup = [&] {
        std::set<std::pair<int, int>> set;
        for (const glm::ivec2& p : pixels) {
            set.emplace(p.x, p.y);
        }
        return set;
    }();
    // One scale for both axes keeps the proportions; the cells beyond the shorter side stay empty.
    const float longer = static_cast<float>(std::max(silhouette.extent.x, silhouette.extent.y));
    const glm::vec2 centre = glm::vec2(low + high) / 2.f;
    for (int y = 0; y < MaskSide; ++y) {
        for (int x = 0; x < MaskSide; ++x) {
            // The 0.5 samples the middle of a cell. With columns 10 to 41 the centre is 25.5 and
            // the longer side 32, so x = 0 gives the offset -15.75 and column 10, and x = 63 gives
            // 15.75 and column 41.
            const glm::vec2 offset = (glm::vec2(x, y) + 0.5f - MaskSide / 2.f) * longer / float(MaskSide);
            // Floor rather than a plain cast, which rounds towards zero: -0.25 would become pixel
            // 0 and widen a toy that touches the edge of the image.
            const glm::ivec2 source = glm::ivec2(glm::floor(centre + offset + 0.5f));
            silhouette.filled[y * MaskSide + x] = lookup.count({source.x, source.y}) > 0;
        }
    }
    return silhouette;
}

// Cells filled in both masks over cells filled in either: 3000 shared out of 4000 is 0.75. Two
// empty masks count as identical, which also avoids dividing by zero.
float Overlap(const Silhouette& a, const Silhouette& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.filled.size(); ++i) {
        both += a.filled[i] && b.filled[i];
        either += a.filled[i] || b.filled[i];
    }
    return either ? static_cast<float>(both) / static_cast<float>(either) : 1.f;
}

// The average of the pixels in the most common colour (at 4 bits a channel): the lit colour of its body.
glm::vec3 CommonColour(const std::vector<glm::u8vec4>& pixels) {
    std::map<int, std::pair<int, glm::vec3>> bins;
    for (const glm::u8vec4& p : pixels) {
        // The top four bits of each channel form a 12-bit key: (200, 100, 50) becomes 12, 6, 3 and
        // falls into bin 3171. A new bin starts with a zero count.
        auto& [count, sum] = bins[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)];
        ++count;
        sum += glm::vec3(p) / 255.f;
    }
    const auto most = std::max_element(bins.begin(), bins.end(), [](const auto& a, const auto& b) {
        return a.second.first < b.second.first;
    });
    // Averages the real colours in the winning bin, so the result is finer than the 16 steps of
    // the key. Without pixels there is no bin and the answer is black.
    return most == bins.end() ? glm::vec3(0.f) : most->second.second / float(most->second.first);
}

// The worst case counts: a pair 40 apart for normal eyes but 12 apart for one kind of colour
// blindness is only 12 apart here.
float LeastDifferenceOverVisions(glm::vec3 a, glm::vec3 b) {
    float least = std::numeric_limits<float>::max();
    for (const Vision vision : AllVisions) {
        least = std::min(least, ColourDifference(a, b, vision));
    }
    return least;
}

class ToyLineupPicture : public engine::OffscreenRenderTest {
protected:
    void SetUp() override {
        OpenOffscreen(FrameSize);
        // A skip raised inside OpenOffscreen returns only from that function, so SetUp has to stop
        // by itself before it touches the engine.
        if (IsSkipped()) {
            return;
        }
        engine::Material sky("LineupSky", Background);
        sky.SetEmissionColor(Background);
        engine::RenderSettings::SetSky(sky);
        // Has to come before the loop below, which loads the toy templates by path.
        content::RegisterToysContent(engine->Resources());

        // The level camera's angle, 100 units away, narrowed onto the lineup.
        const glm::vec3 view =
            100.f * glm::normalize(content::LevelCamera.looksAt - content::LevelCamera.Position());
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        // Stepping back along the view direction puts the middle of the lineup, at ride height, in
        // the middle of the picture.
        eye.GetTransform().SetPosition(glm::vec3(0.f, ToyBehaviour::RideHeight, 0.f) - view);
        eye.GetTransform().LookAt({0.f, ToyBehaviour::RideHeight, 0.f});
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetFieldOfView(FieldOfView);

        for (std::size_t k = 0; k < KindCount; ++k) {
            // The position k in the name table, not the enum value, is the index into looks and
            // into the row of toys.
            const ToyId kind = EnumNames<ToyId>::table[k].first;
            looks[k].name = std::string(EnumName(kind));
            for (std::size_t h = 0; h < Headings.size(); ++h) {
                engine::GameObject& body = engine::Instantiate(
                    engine::Resources::Load<engine::Template>(content::ToyBodyTemplatePath(kind)));
                body.GetTransform().SetPosition(Place(k, h));
                body.GetTransform().SetEulerAngles({0.f, Headings[h], 0.f});
                const auto& renderers = body.GetComponent<ToyBody>()->BodyRenderers();
                for (const auto& renderer : renderers) {
                    renderer->SetCastsShadow(false); // the silhouette is the toy's own
                }
                // Relies on the first body renderer being the main part, and on there being one.
                // Both headings write the same entry.
                looks[k].bodyColour = glm::vec3(renderers.front()->GetMaterial().BaseColor());
            }
        }
        // The toys are created and placed by now; one frame has to run before its pixels can be
        // read.
        engine->Tick(1.f / 60.f);
        // This renderer is the one of the test base; the loop variable of the same name is out of
        // scope here.
        const engine::RenderImage image = renderer->ReadPixels();
        // The picture is written before anything is measured, so it is there to look at even when
        // a check fails afterwards.
        ASSERT_TRUE(engine::WritePng(image, engine::PicturePath("toy-lineup.png")));
        ReadLooks(image);
    }

    // Centres the lineup on the origin: five kinds would stand at x = -3.4, -1.7, 0, 1.7 and 3.4,
    // and the two headings at z = -1.3 and 1.3.
    static glm::vec3 Place(std::size_t kind, std::size_t heading) {
        return {(static_cast<float>(kind) - (KindCount - 1) / 2.f) * Spacing, ToyBehaviour::RideHeight,
                (static_cast<float>(heading) - 0.5f) * RowGap};
    }
    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

    // Each toy's pixels are those off the background in its cell, halfway to its neighbours.
    void ReadLooks(const engine::RenderImage& image) {
        for (std::size_t k = 0; k < KindCount; ++k) {
            // Collected over both headings, while the pixels of a silhouette are kept apart for
            // each heading.
            std::vector<glm::u8vec4> colours;
            for (std::size_t h = 0; h < Headings.size(); ++h) {
                const glm::vec3 place = Place(k, h);
                const glm::vec2 low = ScreenOf(place - glm::vec3(Spacing, 0.f, RowGap) / 2.f);
                const glm::vec2 high = ScreenOf(place + glm::vec3(Spacing, 0.f, RowGap) / 2.f);
                std::vector<glm::ivec2> pixels;
                // Min and max make the loop independent of which corner is projected higher on
                // screen, and the bounds are cut to the image so that PixelAt is not asked for a
                // pixel outside it.
                for (int y = std::max(0, int(std::min(low.y, high.y)));
                     y < std::min(image.size.y, int(std::max(low.y, high.y))); ++y) {
                    for (int x = std::max(0, int(std::min(low.x, high.x)));
                         x < std::min(image.size.x, int(std::max(low.x, high.x))); ++x) {
                        const glm::u8vec4 pixel = image.PixelAt({x, y});
                        if (!IsBackground(pixel)) {
                            pixels.emplace_back(x, y);
                            colours.push_back(pixel);
                        }
                    }
                }
                looks[k].silhouettes[h] = ScaledSilhouette(pixels);
            }
            looks[k].colour = CommonColour(colours);
        }
    }

    engine::Camera* camera = nullptr;
    std::array<KindLook, KindCount> looks;
};

// A kind's size is the longer side of its silhouette averaged over the headings: 60 px riding away
// and 40 px riding across make 50 px.
TEST_F(ToyLineupPicture, EveryKindShowsTheSameSize) {
    std::vector<float> sizes;
    std::ostringstream table;
    for (const KindLook& look : looks) {
        float size = 0.f;
        for (const Silhouette& silhouette : look.silhouettes) {
            // A kind that shows nothing stops the test here, before its zero size could end up as
            // the divisor below.
            ASSERT_GT(silhouette.extent.x, 0) << look.name << " does not show";
            size += static_cast<float>(std::max(silhouette.extent.x, silhouette.extent.y));
        }
        sizes.push_back(size / Headings.size());
        table << ' ' << look.name << ' ' << sizes.back() << " px";
    }
    const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
    EXPECT_LE(*largest / *smallest, MostSizeRatio)
        << "the longer side on screen of each kind:" << table.str();
}

// Shape is compared heading by heading, and colour by the eye that sees the least difference.
TEST_F(ToyLineupPicture, EveryPairDiffersInShapeOrInColourForEveryEye) {
    struct Pair {
        std::string names;
        float overlap; // the most over the headings
        float difference;
    };
    std::vector<Pair> pairs;
    for (std::size_t a = 0; a < KindCount; ++a) {
        for (std::size_t b = a + 1; b < KindCount; ++b) {
            float overlap = 0.f;
            for (std::size_t h = 0; h < Headings.size(); ++h) {
                // The most similar heading decides: overlaps of 0.85 and 0.5 count as 0.85, so a
                // pair passes on shape only if it differs in both headings.
                overlap = std::max(overlap, Overlap(looks[a].silhouettes[h], looks[b].silhouettes[h]));
            }
            pairs.push_back({looks[a].name + "/" + looks[b].name, overlap,
                             LeastDifferenceOverVisions(looks[a].colour, looks[b].colour)});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.overlap > y.overlap; });
    std::ostringstream worst;
    // Needs at least four pairs, and so at least four kinds: four kinds make six pairs, three make
    // only three.
    for (std::size_t i = 0; i < 4; ++i) {
        worst << ' ' << pairs[i].names << " (overlap " << pairs[i].overlap << ", dE " << pairs[i].difference
              << ')';
    }
    for (const Pair& pair : pairs) {
        // An overlap of 0.9 passes with a colour difference of 25 and fails with one of 15.
        EXPECT_TRUE(pair.overlap < MostShapeOverlap || pair.difference >= LeastColourDifference)
            << pair.names << ": silhouettes overlap " << pair.overlap << " and the colours differ by only "
            << pair.difference << " for some eye";
    }
    std::cout << "most alike in shape:" << worst.str() << '\n';
}

// Takes the pairs of environment and toy kind from the level configuration, so only belts that a
// kind really rides are checked, each pair once.
TEST_F(ToyLineupPicture, NoKindWearsTheColourOfABeltItRidesOn) {
    const auto levels = LevelConfiguration::Load(engine::AssetNode::ReadFile("LevelConfiguration.json"));
    const auto environments = EnvironmentSystemConfiguration::Load(
        engine::AssetNode::ReadFile("EnvironmentSystemConfiguration.json"));
    std::map<std::pair<EnvironmentId, ToyId>, std::string> ridden; // the first level it rides there
    for (const LevelSpecification& level : levels.AllLevels()) {
        for (const ToyId kind : level.BallsToSpawn) {
            // emplace leaves an existing entry alone, which is what keeps the first level's name
            // for the failure message.
            ridden.emplace(std::pair(level.EnvironmentId, kind), level.LevelName);
        }
    }
    // With no pairs the loop below would check nothing and the test would pass.
    ASSERT_FALSE(ridden.empty());
    for (const auto& [where, level] : ridden) {
        const glm::vec3 belt = environments.GetSpecificationOfEnvironment(where.first).ConveyorColor;
        // looks follows the order of the name table, so the kind is searched for there instead of
        // using its enum value as the index.
        const std::size_t k = static_cast<std::size_t>(
            std::find_if(EnumNames<ToyId>::table.begin(), EnumNames<ToyId>::table.end(),
                         [kind = where.second](const auto& entry) { return entry.first == kind; }) -
            EnumNames<ToyId>::table.begin());
        EXPECT_GE(ColourDifference(looks[k].bodyColour, belt, Vision::Normal), LeastBeltDifference)
            << looks[k].name << " on the belt of " << EnumName(where.first) << " (" << level << ")";
    }
}

} // namespace
} // namespace clawline::game
