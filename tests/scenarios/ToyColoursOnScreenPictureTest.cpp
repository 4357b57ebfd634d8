// Plays levels of the real game offscreen on a phone-sized screen and reads each toy kind's colour where the
// toys ride, as a player sees it lit and shaded on the belt: every two kinds that share a level must stay
// apart in colour for the three colour-blind visions too, since at toy size on a phone shape alone is a
// squint. The last picture of each level stays in the build folder for people to look at.
#include "../game/content/ColourVision.hpp"
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/render/Camera.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/GameSpecificLevelBehaviour.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace clawline::game {
namespace {

constexpr glm::ivec2 PhoneScreen{720, 1280};
constexpr float LeastColourDifference = 10.f;
constexpr float DiscWorldRadius =
    0.12f; // inside the outline of the slimmest toy, the dinosaur, seen from above
// Between them these levels hold every two kinds that ever share a level.
std::array<LevelId, 3> Levels() {
    return {LevelId::Level024, LevelId::Level043, LevelId::Level044};
}
constexpr std::array<double, 5> LookAtSeconds{4.0, 7.0, 10.0, 13.0, 16.0};
constexpr std::array<Vision, 3> ColourBlindVisions{Vision::Protanopia, Vision::Deuteranopia,
                                                   Vision::Tritanopia};

// The median of each channel: the toy's own colour, not its outline, shading or a highlight.
glm::vec3 Median(std::vector<glm::vec3> pixels) {
    glm::vec3 median{0.f};
    for (int c = 0; c < 3; ++c) {
        std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end(),
                         [c](const glm::vec3& a, const glm::vec3& b) { return a[c] < b[c]; });
        median[c] = pixels[pixels.size() / 2][c];
    }
    return median;
}

class ToyColoursOnScreen : public testing::Test {
protected:
    bool Open() {
        window = engine::OpenOffscreenWindow(PhoneScreen);
        if (!window) {
            return false;
        }
        engine::EngineConfig config;
        config.screenSize = window->DrawableSize();
        engine = std::make_unique<engine::Engine>(config);
        picture = &engine::AddGamePicture(*engine);
        GameBootstrap::RegisterContent(*engine);
        GameBootstrap::Boot(*engine, "MainMenu");
        return true;
    }
    void TearDown() override {
        engine.reset();
        engine::RenderSettings::SetSky(engine::Material("DefaultSky", {0.72f, 0.86f, 1.f, 1.f}));
    }

    void PlayLevel(const LevelId& level) {
        PlayerDataController::Instance()->SetSelectedLevelToPlay(level);
        CustomSceneManager::LoadGameScene();
        const auto loaded = [&] {
            const LevelManager* levels = LevelManager::Instance();
            return levels && levels->LevelBehaviour() &&
                   levels->LevelBehaviour()->LevelSpecification.LevelName == level;
        };
        for (int frame = 0; frame < 600 && !loaded(); ++frame) {
            engine->Tick(1.f / 60.f);
        }
        ASSERT_TRUE(loaded()) << "the gameplay scene never loaded the level";
        LevelManager::Instance()->StartLevel();
    }

    // Each kind's screen pixels at the toys' places in the picture of this frame, added to `seen`.
    void ReadToys(std::map<ToyId, std::vector<glm::vec3>>& seen) {
        engine::Renderer& renderer = picture->Drawing();
        renderer.Finish();
        const engine::RenderImage image = renderer.ReadPixels();
        const engine::Camera& camera = *engine::Camera::Main();
        for (const auto& chain : ZumaSystemManager::Instance()->ToyChains()) {
            for (const auto& toy : chain->Toys()) {
                // Only toys a player could tap: out of the producer, uncovered and riding the belt.
                if (!toy->CanBeGrabbedOrDroppedOn() || !toy->OnConveyor()) {
                    continue;
                }
                const glm::vec3 centre = toy->transform().Position();
                const glm::vec2 at(camera.WorldToScreenPoint(centre));
                const float radius = glm::distance(
                    at, glm::vec2(camera.WorldToScreenPoint(centre + glm::vec3(DiscWorldRadius, 0.f, 0.f))));
                if (at.x < radius || at.y < radius || at.x >= image.size.x - radius ||
                    at.y >= image.size.y - radius) {
                    continue;
                }
                const int r = static_cast<int>(radius);
                for (int y = -r; y <= r; ++y) {
                    for (int x = -r; x <= r; ++x) {
                        if (x * x + y * y <= r * r) {
                            seen[toy->Id()].push_back(
                                glm::vec3(image.PixelAt(glm::ivec2(at) + glm::ivec2(x, y))) / 255.f);
                        }
                    }
                }
            }
        }
        last = image;
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::PictureRenderer* picture = nullptr;
    engine::RenderImage last;
};

// Every two kinds that ride together in some level of the catalogue.
std::set<std::pair<ToyId, ToyId>> KindsThatShareALevel() {
    const auto levels = LevelConfiguration::Load(engine::AssetNode::ReadFile("LevelConfiguration.json"));
    std::set<std::pair<ToyId, ToyId>> pairs;
    for (const LevelSpecification& level : levels.AllLevels()) {
        for (const ToyId a : level.BallsToSpawn) {
            for (const ToyId b : level.BallsToSpawn) {
                if (a < b) {
                    pairs.emplace(a, b);
                }
            }
        }
    }
    return pairs;
}

TEST_F(ToyColoursOnScreen, EveryTwoKindsOfALevelDifferForEveryColourBlindEye) {
    if (!Open()) {
        GTEST_SKIP() << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    }
    struct Measured {
        float difference;
        std::string where;
    };
    std::map<std::pair<ToyId, ToyId>, Measured> least; // over the levels and the visions
    for (const LevelId& level : Levels()) {
        PlayLevel(level);
        std::map<ToyId, std::vector<glm::vec3>> pixels;
        double played = 0.0;
        for (const double at : LookAtSeconds) {
            picture->Play(*engine, static_cast<int>((at - played) * 60.0 + 0.5));
            played = at;
            ReadToys(pixels);
        }
        const std::string name = level.Value().value_or("?");
        ASSERT_TRUE(engine::WritePng(last, engine::PicturePath("toy-colours-" + name + ".png")));
        std::map<ToyId, glm::vec3> colours;
        for (auto& [kind, seen] : pixels) {
            colours[kind] = Median(std::move(seen));
        }
        for (auto a = colours.begin(); a != colours.end(); ++a) {
            for (auto b = std::next(a); b != colours.end(); ++b) {
                for (const Vision vision : ColourBlindVisions) {
                    const float difference = ColourDifference(a->second, b->second, vision);
                    auto [entry, added] = least.try_emplace({a->first, b->first}, Measured{difference, ""});
                    if (added || difference <= entry->second.difference) {
                        entry->second = {difference, name + " under " + VisionName(vision)};
                    }
                }
            }
        }
    }
    std::vector<std::pair<float, std::string>> worst;
    for (const auto& [a, b] : KindsThatShareALevel()) {
        const std::string names = std::string(EnumName(a)) + "/" + std::string(EnumName(b));
        const auto measured = least.find({a, b});
        if (measured == least.end()) {
            ADD_FAILURE() << names << " share a level but never showed together here";
            continue;
        }
        EXPECT_GE(measured->second.difference, LeastColourDifference)
            << names << " in " << measured->second.where;
        worst.emplace_back(measured->second.difference, names + " " + measured->second.where);
    }
    std::sort(worst.begin(), worst.end());
    for (std::size_t i = 0; i < std::min<std::size_t>(5, worst.size()); ++i) {
        std::cout << "closest: " << worst[i].second << " dE " << worst[i].first << '\n';
    }
}

} // namespace
} // namespace clawline::game
