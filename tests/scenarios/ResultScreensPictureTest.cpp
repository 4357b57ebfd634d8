// Draws the result screens over a running level of the real game, with the game's own UI, and checks the
// picture a player would see: the level still shows around the card, and each button shows its colour. The
// PNGs stay in the build folder for people to look at.
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <set>

namespace clawline::game {
namespace {

// Plays a real level into an offscreen window, brings up a result panel or popup over it, and
// compares single pixels of the finished frame with the palette. Each test calls OpenLevel first
// and skips when it returns false, then triggers its screen, runs TickSeconds to let it play in,
// and takes one Picture. The window, the engine and the two renderer pointers are shared through
// the fixture. The engine's screen size is the window's drawable size, so a widget's WorldRect can
// be used directly as pixel coordinates.
class ResultScreensPicture : public testing::Test {
protected:
    // Boots the game into a running level drawn offscreen; false when this machine cannot draw.
    bool OpenLevel() {
        window = engine::OpenOffscreenWindow({540, 960});
        if (!window) {
            return false;
        }
        engine::EngineConfig config;
        config.screenSize = window->DrawableSize();
        engine = std::make_unique<engine::Engine>(config);
        // The engine owns the module; picture and renderer only point into it and must not be used
        // once the engine is reset.
        picture = &engine->AddModule(std::make_unique<engine::PictureRenderer>());
        renderer = &picture->Drawing();
        renderer->AddOverlay(std::make_unique<engine::CanvasRenderer>());
        GameBootstrap::RegisterContent(*engine);
        GameBootstrap::Boot(*engine, "Gameplay");
        LevelManager::Instance()->StartLevel();
        TickSeconds(4.0);
        return true;
    }
    // Adding 0.5 rounds to the nearest frame, as the cast alone cuts down: a product of 248.999
    // would lose a frame. Play also draws, so it has to run before Picture.
    void TickSeconds(double seconds) { picture->Play(*engine, static_cast<int>(seconds * 60.0 + 0.5)); }
    engine::RenderImage Picture(const std::string& name) {
        renderer->Finish();
        engine::RenderImage image = renderer->ReadPixels();
        // A failed write is reported but does not end the test, so the colour checks still run on
        // the image in memory.
        EXPECT_TRUE(engine::WritePng(image, engine::PicturePath(name)));
        return image;
    }
    // The colour a little in from the left end of the named button's face, away from its label.
    glm::vec3 FaceColourOf(const engine::RenderImage& image, const std::string& button) {
        const engine::Rectangle rect =
            engine::FindGameObject(button)->GetComponent<engine::RectTransform>()->WorldRect();
        // A face of 200 x 50 at (100, 300) is sampled at (112, 327.5), which the cast turns into
        // pixel (112, 327).
        const glm::vec2 point = rect.position + glm::vec2(rect.size.x * 0.06f, rect.size.y * 0.55f);
        return glm::vec3(image.PixelAt(glm::ivec2(point))) / 255.f;
    }
    void TearDown() override {
        // The engine goes first, while the window it draws to still exists. After a skipped test
        // it is null and the reset does nothing.
        engine.reset();
        // The sky is a static setting that outlives the engine, so it is put back for the tests
        // that follow.
        engine::RenderSettings::SetSky(engine::Material("DefaultSky", {0.72f, 0.86f, 1.f, 1.f}));
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::PictureRenderer* picture = nullptr;
    engine::Renderer* renderer = nullptr;
};

// A distance in RGB with channels from 0 to 1: a miss of 0.06 in every channel is 0.104 and
// passes, 0.07 is 0.121 and fails.
constexpr float Near = 0.12f;

TEST_F(ResultScreensPicture, TheVictoryPanelOverTheLevel) {
    if (!OpenLevel()) {
        GTEST_SKIP() << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    }
    PlayerDataController::Instance()->AddPassedLevelCount();
    PlayerDataController::Instance()->AddPassedLevelCount();
    // The flag is set directly, so the level counts as won without a toy being moved.
    ZumaSystemManager::Instance()->WinConditionSatisfied = true;
    TickSeconds(2.25 + 1.9);
    const engine::RenderImage image = Picture("victory-panel.png");
    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";
    EXPECT_LT(glm::length(FaceColourOf(image, "NextButton") - glm::vec3(content::palette::Green)), Near);
}

TEST_F(ResultScreensPicture, TheLosePanelOverTheLevel) {
    if (!OpenLevel()) {
        GTEST_SKIP() << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    }
    // The loss is forced in the same way, with no ball having to travel the path.
    ZumaSystemManager::Instance()->ABallHasReachedTheEnd = true;
    TickSeconds(2.5 + 2.0);
    const engine::RenderImage image = Picture("lose-panel.png");
    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";
    EXPECT_LT(glm::length(FaceColourOf(image, "RetryButton") - glm::vec3(content::palette::Orange)), Near);
    EXPECT_LT(glm::length(FaceColourOf(image, "MainMenuButton") - glm::vec3(content::palette::DeepSky)),
              Near);
}

TEST_F(ResultScreensPicture, TheBonusLevelAnnouncementOverTheLevel) {
    if (!OpenLevel()) {
        GTEST_SKIP() << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    }
    TarqUIManager::Instance()->OpenPopupWithParameters(std::make_shared<BonusLevelPopupParameters>());
    TickSeconds(1.5);
    const engine::RenderImage image = Picture("bonus-level-popup.png");
    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";
    engine::Transform* banner = engine::FindGameObject("BonusLevelPopup")->GetTransform().Find("Banner");
    const engine::Rectangle band = banner->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    // A band of 500 x 100 at (20, 400) is sampled at (50, 440), near its left end.
    const glm::vec3 seen =
        glm::vec3(image.PixelAt(glm::ivec2(band.position + band.size * glm::vec2(0.06f, 0.4f)))) / 255.f;
    EXPECT_LT(glm::length(seen - glm::vec3(content::palette::Violet)), 0.2f) << "the violet ribbon";
}

} // namespace
} // namespace clawline::game
