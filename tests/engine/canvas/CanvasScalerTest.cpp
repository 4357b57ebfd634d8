/*
 * Checks how a canvas scaler turns a screen size into a scale factor, and how a canvas uses that
 * factor. The first test asks the scaler directly for one screen after another. The second goes
 * through a live canvas, whose size in units is the screen divided by the factor while its world
 * rectangle stays in pixels.
 */
#include "engine/canvas/CanvasScaler.hpp"
#include "engine/canvas/CanvasFixture.hpp"

#include <cmath>

namespace clawline::engine {
namespace {

using CanvasScaling = CanvasFixture;

TEST_F(CanvasScaling, TheScaleFactorBlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match;
        float factor;
    };
    // The factor is the width ratio to the power (1 - match) times the height ratio to the power
    // match. At 1920 x 1080 with match 0.5 the ratios 16/9 and 9/16 multiply to 1, where a plain
    // average would give about 1.17.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.f},
        {{540, 960}, 0.f, 0.5f},
        {{540, 960}, 1.f, 0.5f},
        // Landscape: twice too wide for the height, so a half blend cancels out.
        {{1920, 1080}, 0.f, 1920.f / 1080.f},
        {{1920, 1080}, 1.f, 1080.f / 1920.f},
        {{1920, 1080}, 0.5f, 1.f},
        // A tablet and a tall phone, portrait.
        {{1536, 2048}, 0.f, 1536.f / 1080.f},
        {{1536, 2048}, 1.f, 2048.f / 1920.f},
        {{1536, 2048}, 0.5f, std::sqrt(1536.f / 1080.f * 2048.f / 1920.f)},
        {{1440, 3200}, 0.25f, std::pow(1440.f / 1080.f, 0.75f) * std::pow(3200.f / 1920.f, 0.25f)},
        {{1440, 3200}, 7.f, 3200.f / 1920.f}, // the match is clamped to 1
    };
    CanvasScaler& scaler = GameObject::Create("scaler").AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << " match " << c.match);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-5f);
    }
}

TEST_F(CanvasScaling, TheCanvasCoversTheScreenInReferenceUnits) {
    Canvas& canvas = MakeCanvas("canvas");
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.f) << "without a scaler one unit is one pixel";
    CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({500, 800});
    scaler.SetMatchWidthOrHeight(1.f);
    // Match 1 uses the height alone: 2000 / 800 = 2.5, so the 1000 pixel width becomes 400 units.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.5f);
    EXPECT_EQ(canvas.Size(), glm::vec2(400, 800));
    Rectangle screen = Root(canvas).WorldRect();
    EXPECT_NEAR(screen.position.x, 0.f, 1e-3f);
    EXPECT_NEAR(screen.size.x, 1000.f, 1e-3f);
    EXPECT_NEAR(screen.size.y, 2000.f, 1e-3f);

    // The factor follows the new screen without a tick: 1000 / 800 = 1.25.
    engine.GetInput().SetScreenSize({2000, 1000});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.25f);
    screen = Root(canvas).WorldRect();
    EXPECT_NEAR(screen.size.x, 2000.f, 1e-3f);
    EXPECT_NEAR(screen.size.y, 1000.f, 1e-3f);
}

} // namespace
} // namespace clawline::engine
