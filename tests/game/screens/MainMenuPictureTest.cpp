// Draws the real game's main menu offscreen, for a player who has won three levels, and checks the picture:
// not blank, the play button green, the completed, current and locked buttons in their own colours. The PNG
// stays in the build folder for people to look at.
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/screens/MainMenuPanel.hpp"
#include "game/screens/SpriteLooks.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <set>

namespace clawline::game {
namespace {

glm::vec3 PixelColour(const engine::RenderImage& image, glm::vec2 point) {
    const glm::u8vec4 pixel = image.PixelAt({static_cast<int>(point.x), static_cast<int>(point.y)});
    return glm::vec3(pixel) / 255.f;
}

// A point on a button's face beside its number.
glm::vec2 BesideTheNumber(const LevelSelectionElement& element) {
    const engine::Rectangle face = element.BackgroundImage()->GetRectTransform()->WorldRect();
    return face.Center() + glm::vec2(-0.3f * face.Width(), 0.f);
}

TEST(MainMenuPicture, TheMenuShowsTheRouteInItsColoursAndAGreenPlayButton) {
    std::unique_ptr<engine::Window> window = engine::OpenOffscreenWindow({720, 1280});
    if (!window) {
        GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
    }
    engine::EngineConfig config;
    config.screenSize = window->DrawableSize();
    config.publisherSdk.initializationDelay = 1e6f; // the start-up waits; the menu is shown as if returned to
    engine::Engine engine(config);
    engine::PictureRenderer& picture = engine::AddGamePicture(engine);
    engine::Renderer& renderer = picture.Drawing();
    GameBootstrap::RegisterContent(engine);
    GameBootstrap::Boot(engine, "MainMenu");
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    for (int order = 0; order < 3; ++order) {
        PlayerDataController::Instance()->SetLevelProgress(levels.GetLevelIdFromLevelOrder(order));
    }
    TarqUIManager::Instance()->CloseCurrentOverlay(); // the loading screen
    TarqUIManager::Instance()->OpenPanelWithName("MainMenuPanel");
    picture.Play(engine, 60); // the pulse is at its rest size after a full second
    renderer.Finish();
    const engine::RenderImage image = renderer.ReadPixels();
    ASSERT_TRUE(engine::WritePng(image, engine::PicturePath("main-menu.png")));

    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";

    const auto* panel = engine::FindGameObject("MainMenuPanel")->GetComponent<MainMenuPanel>();
    const engine::Rectangle play =
        panel->PlayButton()->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    const glm::vec2 besideLabel = play.Center() + glm::vec2(0.f, 0.38f * play.Height());
    EXPECT_LT(glm::length(PixelColour(image, besideLabel) - glm::vec3(content::palette::Green)), 0.1f);

    const auto& buttons = panel->LevelsMenu()->Elements();
    const glm::vec3 done(FindSpriteLook("LevelButtonDone")->colour);
    const glm::vec3 locked(FindSpriteLook("LevelButtonLocked")->colour);
    for (const auto& [index, colour] : {std::pair{3, done}, std::pair{4, locked}, std::pair{5, locked}}) {
        SCOPED_TRACE("button " + std::to_string(index + 1));
        EXPECT_LT(glm::length(PixelColour(image, BesideTheNumber(*buttons[index].Get())) - colour), 0.1f);
    }
    // The level before the one in focus shows whole above the hills, down to the foot of its face.
    const engine::Rectangle before = buttons[2].Get()->BackgroundImage()->GetRectTransform()->WorldRect();
    for (const float down : {0.f, 0.4f}) {
        const glm::vec2 point = before.Center() - glm::vec2(0.f, down * before.Height());
        EXPECT_LT(glm::length(PixelColour(image, point) - done), 0.1f)
            << "at " << down << " of its face down";
    }
}

} // namespace
} // namespace clawline::game
