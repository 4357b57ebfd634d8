// Draws a combo word over a running level on a tall phone, at the toy nearest the screen's left edge (where
// words used to run off), and checks the word's own pixels: all inside the screen and none on the toys.
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/platform/Window.hpp"
#include "engine/render/CanvasRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/screens/FloatingTextsController.hpp"
#include "game/screens/InGamePanelRun.hpp"
#include "game/screens/ScreenPoint.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

// The word's pixels are found by comparing two pictures of one moment, with the word and with it
// hidden. They are then measured against the screen's borders and the toys' positions.
TEST(ComboWordPicture, AWordAtTheScreensEdgeStaysWholeOnTheScreenAndOffTheToys) {
    const glm::ivec2 size{720, 1600};
    std::unique_ptr<engine::Window> window = engine::OpenOffscreenWindow(size);
    if (!window) {
        GTEST_SKIP() << "SDL's offscreen video driver could not open a GL 3.3 context here (no EGL?)";
    }
    engine::EngineConfig config;
    // The engine takes the window's real drawable size, so that projected screen points and the
    // pixels read back use the same measure.
    config.screenSize = window->DrawableSize();
    engine::Engine engine(config);
    engine::PictureRenderer& picture = engine::AddGamePicture(engine);
    engine::Renderer& renderer = picture.Drawing();
    GameBootstrap::RegisterContent(engine);
    GameBootstrap::Boot(engine, "Gameplay");
    LevelManager::Instance()->StartLevel();
    // That is 240 frames, or four seconds at 60 a second, for the toys to arrive; at least four
    // are required below.
    picture.Play(engine, 4 * 60);

    ZumaChainBehaviour* chain = ZumaSystemManager::Instance()->MainChain();
    ASSERT_NE(chain, nullptr);
    std::vector<glm::vec2> toys;
    for (const engine::Ref<ToyBehaviour>& toy : chain->Toys()) {
        toys.push_back(MainCameraScreenPoint(toy->transform().Position()));
    }
    ASSERT_GE(toys.size(), 4u);
    const auto leftmost =
        std::min_element(toys.begin(), toys.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    // The points were collected in the chain's own order, so the offset of the leftmost point is
    // also the index of its toy.
    const glm::vec3 match =
        chain->Toys()[static_cast<std::size_t>(leftmost - toys.begin())]->transform().Position();
    // Two combos in a row: the second word takes the first one's place.
    ZumaSystemManager::Instance()->ComboUpdated.Raise(match, 2, true);
    picture.Play(engine, 2);
    ZumaSystemManager::Instance()->ComboUpdated.Raise(match, 3, true);
    picture.Play(engine, 6);
    const std::vector<FloatingTextUiElement*> words = ShowingComboWords();
    ASSERT_EQ(words.size(), 1u) << "one word at a time";
    renderer.Finish();
    const engine::RenderImage with = renderer.ReadPixels();
    ASSERT_TRUE(engine::WritePng(with, engine::PicturePath("combo-word.png")));
    // The same frame without the word: what differs is the word's own ink and letters.
    words[0]->gameObject().SetActive(false);
    // Only the drawing is repeated and the game is not played on, so the toys stand where they
    // stood in the first picture.
    renderer.Render();
    renderer.Finish();
    const engine::RenderImage without = renderer.ReadPixels();

    // Half a toy's diameter in pixels, measured at the world origin as the distance between two
    // projected points.
    const float toyRadius =
        glm::length(MainCameraScreenPoint(glm::vec3(ToyBehaviour::Diameter * 0.5f, 0.f, 0.f)) -
                    MainCameraScreenPoint(glm::vec3(0.f)));
    // The box starts inside out, so the first differing pixel sets both corners. If no pixel
    // differed, the border and toy checks would all pass, and only the count of word pixels would
    // fail the test.
    glm::ivec2 min = size;
    glm::ivec2 max{-1};
    int wordPixels = 0;
    int onToys = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (with.PixelAt({x, y}) == without.PixelAt({x, y})) {
                continue;
            }
            ++wordPixels;
            min = glm::min(min, glm::ivec2(x, y));
            max = glm::max(max, glm::ivec2(x, y));
            const glm::vec2 at(x, y);
            // Adds at most 1 per pixel, even near two toys. The factor 0.8 leaves the outer rim of
            // a toy out of the check.
            onToys += std::any_of(toys.begin(), toys.end(),
                                  [&](glm::vec2 toy) { return glm::distance(at, toy) < toyRadius * 0.8f; });
        }
    }
    EXPECT_GT(wordPixels, 2000) << "the word is drawn large";
    EXPECT_GE(min.x, 4) << "not cut at the left";
    EXPECT_GE(min.y, 4);
    // On a width of 720 the last column allowed is 715, which leaves four free columns, as on the
    // left.
    EXPECT_LT(max.x, size.x - 4) << "not cut at the right";
    EXPECT_LT(max.y, size.y - 4);
    EXPECT_EQ(onToys, 0) << "the word keeps off the chain's toys";
}

} // namespace
} // namespace clawline::game
