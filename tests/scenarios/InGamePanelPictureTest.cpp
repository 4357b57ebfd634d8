// Draws a running level of the real game with its in-game panel offscreen: the level number, the way home,
// the money with coins flying to it and a combo word over the belt. The PNG stays in the build folder for
// people to look at.
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/boxing/BoxBehaviour.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/screens/GameSceneMoneyIndicator.hpp"
#include "game/screens/InGamePanel.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {
namespace {

glm::vec3 Colour(glm::u8vec4 pixel) {
    return glm::vec3(pixel) / 255.f;
}

glm::vec2 CentreOf(const engine::Component& part) {
    return part.gameObject().GetComponent<engine::RectTransform>()->WorldRect().Center();
}

TEST(InGamePanelPicture, ARunningLevelShowsItsNumberTheWayHomeAndTheMoney) {
    std::unique_ptr<engine::Window> window = engine::OpenOffscreenWindow({540, 960});
    if (!window) {
        GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
    }
    engine::EngineConfig config;
    config.screenSize = window->DrawableSize();
    engine::Engine engine(config);
    engine::PictureRenderer& picture = engine::AddGamePicture(engine);
    engine::Renderer& renderer = picture.Drawing();
    GameBootstrap::RegisterContent(engine);
    GameBootstrap::Boot(engine, "Gameplay");
    PlayerDataController::Instance()->Currencies().Add(Resource(ResourceType::Money, 1250));
    for (int i = 0; i < 6; ++i) {
        PlayerDataController::Instance()->AddPassedLevelCount();
    }
    LevelManager::Instance()->StartLevel();
    const auto tick = [&](int frames) { picture.Play(engine, frames); };
    tick(4 * 60);
    // A box packs and a combo is made: coins are on their way and a word rises over the belt.
    BoxBehaviour::PackingStarted().Raise({0.f, 0.f, 12.f});
    ZumaChainBehaviour* chain = ZumaSystemManager::Instance()->MainChain();
    ASSERT_NE(chain, nullptr);
    ASSERT_GE(chain->Toys().size(), 4u);
    ZumaSystemManager::Instance()->ComboUpdated.Raise(chain->Toys()[3]->transform().Position(), 2, true);
    tick(20);
    renderer.Finish();
    const engine::RenderImage image = renderer.ReadPixels();
    ASSERT_TRUE(engine::WritePng(image, engine::PicturePath("in-game-panel.png")));

    const auto* panel = engine::FindGameObject(InGamePanel::Key, true)->GetComponent<InGamePanel>();
    EXPECT_EQ(panel->LevelText()->GetText(), "LEVEL 7");
    // The button's face around its home icon, the gold coin, and white letters on the level's pill.
    const engine::RectTransform& button =
        *panel->ReturnMainMenuButton()->gameObject().GetComponent<engine::RectTransform>();
    const glm::vec2 faceAt = button.WorldRect().Min() + button.WorldRect().size * glm::vec2(0.5f, 0.9f);
    EXPECT_LT(glm::length(Colour(image.PixelAt(glm::ivec2(faceAt))) - glm::vec3(content::palette::DeepSky)),
              0.08f);
    const glm::vec2 coinAt = CentreOf(*panel->MoneyCounter()->Icon());
    const glm::vec3 coin = Colour(image.PixelAt(glm::ivec2(coinAt)));
    EXPECT_GT(coin.r, 0.85f);
    EXPECT_GT(coin.g, 0.6f);
    EXPECT_LT(coin.b, 0.35f);
    const engine::Rectangle label =
        panel->LevelText()->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    int white = 0;
    for (int y = static_cast<int>(label.Min().y); y < static_cast<int>(label.Max().y); ++y) {
        for (int x = static_cast<int>(label.Min().x); x < static_cast<int>(label.Max().x); ++x) {
            white += glm::all(glm::greaterThan(Colour(image.PixelAt({x, y})), glm::vec3(0.95f)));
        }
    }
    EXPECT_GT(white, 400) << "the level number is written in white";
}

} // namespace
} // namespace clawline::game
