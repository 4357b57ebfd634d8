// Draws a running level of the real game offscreen and checks the picture a player would see: not blank, and
// the toys' own colours where the toys ride on the belt. The PNG stays in the build folder for people to look
// at.
#include "GameRunFixture.hpp"
#include "engine/render/OffscreenRenderTest.hpp"

#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/Renderer.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <filesystem>
#include <set>

namespace clawline::game {
namespace {

// The colours of the visible parts of a toy (its body's pieces).
std::vector<glm::vec3> ColoursOf(const ToyBehaviour& toy) {
    std::vector<engine::MeshRenderer*> renderers;
    toy.gameObject().GetComponentsInChildren(renderers, false);
    std::vector<glm::vec3> colours;
    for (const engine::MeshRenderer* renderer : renderers) {
        colours.emplace_back(renderer->GetMaterial().BaseColor());
    }
    return colours;
}

TEST(LevelPicture, ARunningLevelShowsItsToysOnTheBelt) {
    std::unique_ptr<engine::Window> window = engine::OpenOffscreenWindow({360, 640});
    ASSERT_NE(window, nullptr)
        << "offscreen drawing (SDL's offscreen driver on EGL) is needed for this picture";
    engine::EngineConfig config;
    config.screenSize = window->DrawableSize();
    engine::Engine engine(config);
    engine::PictureRenderer& picture = engine.AddModule(std::make_unique<engine::PictureRenderer>());
    engine::Renderer& renderer = picture.Drawing();
    GameBootstrap::RegisterContent(engine);
    GameBootstrap::Boot(engine, "Gameplay");
    LevelManager::Instance()->StartLevel();
    picture.Play(engine, 5 * 60);
    renderer.Finish();
    const engine::RenderImage image = renderer.ReadPixels();
    ASSERT_TRUE(engine::WritePng(image, engine::PicturePath("level-picture.png")));

    EXPECT_GT(engine::DistinctColours(image), 20u) << "the picture is nearly one colour";

    ZumaChainBehaviour* chain = ZumaSystemManager::Instance()->MainChain();
    ASSERT_NE(chain, nullptr);
    ASSERT_GE(chain->Toys().size(), 5u) << "toys should be riding the belt after five seconds";
    engine::Camera& camera = *engine::Camera::Main();
    int matched = 0;
    for (const auto& toy : chain->Toys()) {
        const glm::vec3 screen =
            camera.WorldToScreenPoint(toy->transform().Position() + glm::vec3(0.f, 0.3f, 0.f));
        const glm::u8vec4 pixel = image.PixelAt({static_cast<int>(screen.x), static_cast<int>(screen.y)});
        const glm::vec3 seen = glm::vec3(pixel) / 255.f;
        for (const glm::vec3& colour : ColoursOf(*toy)) {
            // Lit and shaded, a toy part stays near its own colour.
            if (glm::length(seen - colour) < 0.35f) {
                ++matched;
                break;
            }
        }
    }
    EXPECT_GE(matched * 2, static_cast<int>(chain->Toys().size())) << "most toys show their colours";
}

} // namespace
} // namespace clawline::game
