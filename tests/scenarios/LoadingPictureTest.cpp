// Draws the loading screen and the level reload's cut-out offscreen, as a player sees them, and checks the
// pictures: the bar's fill where the bar is, the sky around it, the level through the hole and black
// around it. The PNGs stay in the build folder for people to look at.
#include "LoadingRun.hpp"
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/content/UiWidgets.hpp"

#include <set>

namespace clawline::game {
namespace {

constexpr glm::ivec2 PictureSize{360, 640};

bool Near(glm::u8vec4 pixel, glm::vec4 colour, float tolerance = 0.08f) {
    return glm::length(glm::vec3(pixel) / 255.f - glm::vec3(colour)) < tolerance;
}

class LoadingPicture : public LoadingRun {
protected:
    // Opens the offscreen window and boots into the scene with the canvas drawn over it.
    engine::PictureRenderer* OpenAndBoot(const std::string& firstScene) {
        window = engine::OpenOffscreenWindow(PictureSize);
        if (!window) {
            return nullptr;
        }
        Boot(firstScene, 60.f, window->DrawableSize());
        auto& picture = engine->AddModule(std::make_unique<engine::PictureRenderer>());
        picture.Drawing().AddOverlay(std::make_unique<engine::CanvasRenderer>());
        return &picture;
    }
    // Plays the seconds and draws their last frame.
    void PlayAndDraw(engine::PictureRenderer& picture, double seconds) {
        picture.Play(*engine, static_cast<int>(seconds * 60.0 + 0.5));
    }
    // The pixel at a point of the 1080 x 1920 canvas given from its centre.
    static glm::u8vec4 At(const engine::RenderImage& image, glm::vec2 canvasPoint) {
        const glm::vec2 scale = glm::vec2(image.size) / glm::vec2(1080.f, 1920.f);
        return image.PixelAt(glm::ivec2(glm::vec2(image.size) * 0.5f + canvasPoint * scale));
    }
    static engine::RenderImage Take(engine::PictureRenderer& picture, const std::string& name) {
        engine::Renderer& renderer = picture.Drawing();
        renderer.Finish();
        engine::RenderImage image = renderer.ReadPixels();
        EXPECT_TRUE(engine::WritePng(image, engine::PicturePath(name)));
        return image;
    }
};

TEST_F(LoadingPicture, TheLoadingScreenShowsTheTitleTheFillingBarAndTheDots) {
    engine::PictureRenderer* picture = OpenAndBoot("MainMenu");
    if (!picture) {
        GTEST_SKIP() << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    }
    PlayAndDraw(*picture, 2.0); // the bar three quarters full
    const engine::RenderImage image = Take(*picture, "loading-overlay.png");

    EXPECT_TRUE(Near(At(image, {-300.f, -200.f}), content::palette::Gold)) << "the filled part of the bar";
    EXPECT_TRUE(Near(At(image, {360.f, -200.f}), content::palette::DeepSky)) << "the part still to fill";
    EXPECT_TRUE(Near(At(image, {0.f, 760.f}), content::palette::Sky, 0.2f)) << "the sky above the title";
    int white = 0;
    for (float x = -450.f; x <= 450.f; x += 6.f) {
        white += Near(At(image, {x, 404.f}), content::palette::White) ? 1 : 0;
    }
    EXPECT_GT(white, 20) << "the title's letters";
}

TEST_F(LoadingPicture, HalfClosedTheCutOutShowsTheLevelThroughARoundHole) {
    engine::PictureRenderer* picture = OpenAndBoot("Gameplay");
    if (!picture) {
        GTEST_SKIP() << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    }
    LevelManager::Instance()->StartLevel();
    TickSeconds(3.0);
    Ui().TryToOpenOverlay("LoadCurrentLevelOverlay", nullptr);
    PlayAndDraw(*picture, 0.25); // the hole at half its full size: 1200 across
    const engine::RenderImage image = Take(*picture, "cutout.png");

    const glm::vec4 night{0.02f, 0.03f, 0.07f, 1.f};
    for (const glm::vec2 corner : {glm::vec2(-520.f, -940.f), glm::vec2(520.f, 940.f)}) {
        EXPECT_TRUE(Near(At(image, corner), night)) << "black in the corners";
    }
    EXPECT_TRUE(Near(At(image, {0.f, 640.f}), night)) << "black just outside the round hole";
    EXPECT_FALSE(Near(At(image, {0.f, 0.f}), night, 0.3f)) << "the level shows through the middle";
    EXPECT_FALSE(Near(At(image, {0.f, 560.f}), night, 0.3f)) << "and up to the hole's edge";
    EXPECT_TRUE(Near(At(image, {480.f, 480.f}), night))
        << "round, not square: the hole's box corner is black";
}

} // namespace
} // namespace clawline::game
