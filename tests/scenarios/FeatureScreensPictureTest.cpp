// Draws the tutorial overlay on the first level and the new-feature popup offscreen, as a player sees them,
// and checks the pictures: not blank, the message card and the hand where they belong, the popup's banner
// and claim button in their colours. The PNGs stay in the build folder for people to look at.
#include "ScreensRun.hpp"
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/screens/TutorialHand.hpp"
#include "game/screens/TutorialOverlay.hpp"
#include "game/tutorial/GrabAndReleaseToysTutorialElement.hpp"
#include "game/tutorial/TutorialManager.hpp"

#include <set>

namespace clawline::game {
namespace {

using testing::ScreensRun;

// An offscreen window, the real game with the screens, and the renderer with the UI drawn over the scene.
class ScreensPicture : public ::testing::Test {
protected:
    void Open() {
        window = engine::OpenOffscreenWindow({540, 960});
        if (!window) {
            GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
        }
        engine::EngineConfig config;
        config.screenSize = window->DrawableSize();
        run = std::make_unique<ScreensRun>(config);
        picture = &run->engine.AddModule(std::make_unique<engine::PictureRenderer>());
        renderer = &picture->Drawing();
        renderer->AddOverlay(std::make_unique<engine::CanvasRenderer>());
    }
    engine::RenderImage Take(const std::string& name) {
        renderer->Finish();
        engine::RenderImage image = renderer->ReadPixels();
        EXPECT_TRUE(engine::WritePng(image, engine::PicturePath(name)));
        return image;
    }
    static glm::vec3 ColourAt(const engine::RenderImage& image, glm::vec2 point) {
        return glm::vec3(image.PixelAt(glm::ivec2(point))) / 255.f;
    }
    static glm::vec2 CentreOf(const char* name) {
        return engine::FindGameObject(name, true)
            ->GetComponent<engine::RectTransform>()
            ->WorldRect()
            .Center();
    }

    void TearDown() override {
        run.reset();
        engine::RenderSettings::SetSky(engine::Material("DefaultSky", {0.72f, 0.86f, 1.f, 1.f}));
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<ScreensRun> run;
    engine::PictureRenderer* picture = nullptr;
    engine::Renderer* renderer = nullptr;
};

TEST_F(ScreensPicture, TheTutorialShowsItsMessageAndPointsAtTheFrontToys) {
    Open();
    run->BootAndStart();
    auto* element =
        dynamic_cast<GrabAndReleaseToysTutorialElement*>(TutorialManager::Instance()->TutorialElement());
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(run->TickUntil([&] { return element->GrabPosition().has_value(); }, 60.0));
    picture->Play(run->engine, 15); // a quarter of a second
    const engine::RenderImage image = Take("tutorial-overlay.png");
    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";

    const glm::vec3 card = ColourAt(image, CentreOf("TutorialMessage") + glm::vec2(0.f, 40.f));
    EXPECT_LT(glm::length(card - glm::vec3(1.f, 0.98f, 0.94f)), 0.08f) << "the message's card";
    // The glove's ink outline and white fill beside the front toys, the way the hand comes from, and the toys
    // themselves left in sight.
    const auto* overlay = dynamic_cast<TutorialOverlay*>(ScreensRun::Ui().CurrentOverlay());
    ASSERT_NE(overlay, nullptr);
    const TutorialHand& hand = *overlay->Hand();
    const glm::vec2 fingertip(hand.HandImage()->Position());
    const glm::vec2 along = hand.Side();
    const glm::vec2 across(-along.y, along.x);
    int ink = 0;
    int glove = 0;
    for (int t = 0; t <= 80; t += 4) {
        for (int s = -40; s <= 40; s += 4) {
            const glm::vec3 seen =
                ColourAt(image, fingertip + along * static_cast<float>(t) + across * static_cast<float>(s));
            ink += glm::length(seen - glm::vec3(0.16f, 0.19f, 0.33f)) < 0.12f ? 1 : 0;
            glove += glm::length(seen - glm::vec3(1.f)) < 0.06f ? 1 : 0;
        }
    }
    const glm::vec3 target = ColourAt(image, ScreensRun::ScreenPointOf(*element->GrabPosition()));
    EXPECT_GT(glm::length(target - glm::vec3(1.f)), 0.1f) << "the glove leaves the front toys in sight";
    EXPECT_GT(ink, 10) << "the hand's outline by the front toys";
    EXPECT_GT(glove, 20) << "the white glove by the front toys";
}

TEST_F(ScreensPicture, ThePopupPresentsTheNewToyWithItsBannerAndClaimButton) {
    Open();
    LevelSpecification level;
    level.LevelName = LevelId::Level000;
    level.FeatureToShow = FeatureId::RocketUnlocked;
    level.BallsToSpawn = {ToyId::Duck, ToyId::Rocket, ToyId::Duck};
    run->UseLevels({level});
    run->BootAndStart();
    picture->Play(run->engine, 132); // 2.2 s
    const engine::RenderImage image = Take("feature-popup.png");
    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";

    const glm::vec3 button = ColourAt(image, CentreOf("ClaimButton") + glm::vec2(0.f, 30.f));
    EXPECT_LT(glm::length(button - glm::vec3(0.30f, 0.80f, 0.36f)), 0.1f) << "the green claim button";
    const engine::Rectangle banner =
        engine::FindGameObject("Banner", true)->GetComponent<engine::RectTransform>()->WorldRect();
    const glm::vec3 ribbon =
        ColourAt(image, banner.position + glm::vec2(banner.size.x * 0.12f, banner.size.y * 0.3f));
    EXPECT_LT(glm::length(ribbon - glm::vec3(0.19f, 0.45f, 0.86f)), 0.1f) << "the blue banner";
}

} // namespace
} // namespace clawline::game
