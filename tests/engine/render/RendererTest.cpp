// Draws a small scene offscreen through SDL's offscreen driver (EGL on Mesa's software rasteriser in CI) and
// checks the picture: the sky's gradient, each toy's colour where the camera sees it, and the ink outline.
#include "engine/render/Renderer.hpp"
#include "OffscreenRenderTest.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace clawline::engine {
namespace {

// Portrait, with at least 12 columns, since the overlay test reads pixel columns 9, 10 and 11.
// Other sample points come from the picture's own size or from the camera.
constexpr glm::ivec2 FrameSize{240, 320};
const glm::vec4 Horizon{0.95f, 0.8f, 0.6f, 1.f};
const glm::vec4 Zenith{0.3f, 0.55f, 0.95f, 1.f};
const glm::vec4 FloorColour{0.55f, 0.8f, 0.45f, 1.f};

// How far a pixel is from a colour, as a straight line in RGB with bytes brought to 0..1 and alpha
// dropped. The result runs from 0 to about 1.73, black against white. Pure red (255, 0, 0) against
// (0.9, 0.15, 0.1) gives the length of (0.1, -0.15, -0.1), about 0.21.
float Distance(glm::u8vec4 pixel, glm::vec3 colour) {
    return glm::length(glm::vec3(pixel) / 255.f - colour);
}

class RendererTest : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OpenOffscreen(FrameSize);
        // A skip raised inside OpenOffscreen returns from that call alone, so it has to be asked
        // for here before the scene is built. GoogleTest then leaves the test body out, and
        // `camera` stays null.
        if (IsSkipped()) {
            return;
        }
        // The sky takes two colours from one material: the base colour shows at the bottom of the
        // picture and the emission colour at the top.
        Material sky("Sky", Horizon);
        sky.SetEmissionColor(Zenith);
        RenderSettings::SetSky(sky);

        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        // Six up and six back from the origin, so the view tips 45 degrees down and looks towards
        // +z. A smaller z is therefore nearer to the camera.
        eye.GetTransform().SetPosition({0.f, 6.f, -6.f});
        eye.GetTransform().LookAt({0.f, 0.f, 0.f});
        camera = &eye.AddComponent<Camera>();
        camera->SetFieldOfView(50.f);
        // The floor is 0.4 thick and centred at y = -0.2, which puts its top at y = 0: a toy one
        // unit tall stands on it when its centre is at y = 0.5.
        AddPiece("Floor", {MeshShape::RoundedBox, {8.f, 0.4f, 5.f}, 0.2f}, FloorColour, {0.f, -0.2f, 0.5f});
    }

    // Returns the renderer by reference so that a caller can go on to SetOutlined. The reference
    // holds while the scene keeps the object.
    MeshRenderer& AddPiece(const std::string& name, Mesh mesh, glm::vec4 colour, glm::vec3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(mesh, Material(name, colour));
    }
    // The pixels are read after the tick, so what was added or changed since the last call is in
    // the picture.
    RenderImage Draw() {
        engine->Tick(1.f / 60.f);
        return renderer->ReadPixels();
    }
    // The fraction is cut off, so 119.7 becomes column 119. The result goes straight to PixelAt,
    // which counts y from the bottom row up.
    glm::ivec2 ScreenPoint(glm::vec3 world) const {
        return glm::ivec2(glm::vec2(camera->WorldToScreenPoint(world)));
    }

    Camera* camera = nullptr;
};

TEST_F(RendererTest, ToysShowTheirColoursWhereTheCameraSeesThem) {
    struct Case {
        const char* name;
        Mesh mesh;
        glm::vec4 colour;
        glm::vec3 position;
    };
    // The first three toys stand in a front row at x = -2, 0 and 2. The other two stand behind the
    // gaps, at z = 1.6, so that no front toy hides the middle of one further back. Keep those gaps
    // when adding a toy.
    const Case cases[] = {
        {"red ball", {MeshShape::Sphere, glm::vec3(1.f)}, {0.9f, 0.15f, 0.1f, 1.f}, {-2.f, 0.5f, 0.f}},
        {"blue box",
         {MeshShape::RoundedBox, glm::vec3(1.f), 0.2f},
         {0.15f, 0.3f, 0.95f, 1.f},
         {0.f, 0.5f, 0.f}},
        {"yellow cylinder", {MeshShape::Cylinder, glm::vec3(1.f)}, {1.f, 0.85f, 0.1f, 1.f}, {2.f, 0.5f, 0.f}},
        {"purple capsule",
         {MeshShape::Capsule, {0.6f, 1.2f, 0.6f}},
         {0.6f, 0.2f, 0.8f, 1.f},
         {-1.f, 0.6f, 1.6f}},
        {"white cone", {MeshShape::Cone, glm::vec3(1.f)}, {0.95f, 0.95f, 0.95f, 1.f}, {1.2f, 0.5f, 1.6f}},
    };
    for (const Case& piece : cases) {
        AddPiece(piece.name, piece.mesh, piece.colour, piece.position).SetOutlined(true);
    }
    const RenderImage image = Draw();
    ASSERT_EQ(image.size, window->DrawableSize());
    // Written before the colours are compared, so a failing run still leaves a picture to look at.
    ASSERT_TRUE(WritePng(image, PicturePath("render-test-toys.png")));

    // The line from the camera to a toy's centre meets the toy's near surface first, so the pixel
    // at the projected centre shows that surface and stays clear of the ink at the rim.
    for (const Case& piece : cases) {
        // Lit and shaded, a toy stays nearest its own colour among all the colours of the scene.
        const glm::u8vec4 seen = image.PixelAt(ScreenPoint(piece.position));
        for (const Case& other : cases) {
            // Compares addresses, which works because both loops take references into the same
            // array. A copy in either loop would make a toy compete with itself and fail.
            if (&other != &piece) {
                EXPECT_LT(Distance(seen, glm::vec3(piece.colour)), Distance(seen, glm::vec3(other.colour)))
                    << piece.name << " looks like " << other.name;
            }
        }
        EXPECT_LT(Distance(seen, glm::vec3(piece.colour)), Distance(seen, glm::vec3(FloorColour)))
            << piece.name;
    }
}

TEST_F(RendererTest, SkyRunsFromHorizonAtTheBottomToZenithAtTheTopAndTheFloorFillsTheMiddle) {
    const RenderImage image = Draw();
    ASSERT_TRUE(WritePng(image, PicturePath("render-test-sky.png")));
    const int middle = image.size.x / 2;
    // The camera looks down at 45 degrees, yet the top row has the zenith's colour: the gradient
    // runs over the height of the picture, not over the direction of view. Column 0 is read
    // because the floor covers the middle.
    EXPECT_LT(Distance(image.PixelAt({0, image.size.y - 1}), glm::vec3(Zenith)), 0.05f);
    EXPECT_LT(Distance(image.PixelAt({0, 0}), glm::vec3(Horizon)), 0.05f);
    // The camera looks at the origin, a point on the floor's top, so the centre of the picture is
    // floor.
    const glm::u8vec4 floor = image.PixelAt({middle, image.size.y / 2});
    EXPECT_LT(Distance(floor, glm::vec3(FloorColour)), Distance(floor, glm::vec3(Zenith)));
    EXPECT_LT(Distance(floor, glm::vec3(FloorColour)), Distance(floor, glm::vec3(Horizon)));
    std::set<std::uint32_t> colours;
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
        // Packs red, green and blue into one number and leaves alpha out: (1, 2, 3) becomes 65536
        // + 512 + 3 = 66051.
        colours.insert(image.rgba[at] << 16 | image.rgba[at + 1] << 8 | image.rgba[at + 2]);
    }
    // A cleared frame has one colour. The sky's red alone falls from about 242 to about 77, so a
    // drawn gradient passes 50 with ease.
    EXPECT_GT(colours.size(), 50u) << "a blank frame";
}

TEST_F(RendererTest, OutlinedToysGetADarkRimThatPlainOnesDoNot) {
    const glm::vec4 orange{1.f, 0.55f, 0.1f, 1.f};
    // Both balls share mesh and colour and stand mirrored about x = 0, so the outline is what
    // tells them apart.
    AddPiece("outlined", {MeshShape::Sphere, glm::vec3(1.2f)}, orange, {-1.5f, 0.6f, 0.f}).SetOutlined(true);
    AddPiece("plain", {MeshShape::Sphere, glm::vec3(1.2f)}, orange, {1.5f, 0.6f, 0.f});
    const RenderImage image = Draw();
    ASSERT_TRUE(WritePng(image, PicturePath("render-test-outline.png")));
    // Walking left from each ball's middle to the floor: only the outlined one passes through ink.
    const auto darkestLeftOf = [&](glm::vec3 centre) {
        const glm::ivec2 start = ScreenPoint(centre);
        // Brightness here is the length of the RGB vector. The orange measures about 1.15 and the
        // floor about 1.07, both above this start value, so the result drops when something darker
        // is met.
        float darkest = 1.f;
        for (int x = start.x; x > start.x - image.size.x / 4; --x) {
            darkest = std::min(darkest, glm::length(glm::vec3(image.PixelAt({x, start.y})) / 255.f));
        }
        return darkest;
    };
    // A grey of 0.26 in each channel has length 0.45. Ink must fall below that, and the plain
    // ball's shaded edge must stay above it.
    EXPECT_LT(darkestLeftOf({-1.5f, 0.6f, 0.f}), 0.45f);
    EXPECT_GT(darkestLeftOf({1.5f, 0.6f, 0.f}), 0.45f);
}

// The UI's stand-in: a one-pixel white column at x = 10 of whatever frame it is handed.
class ColumnOverlay final : public RenderOverlay {
public:
    // Keeps a reference, so the caller's variable must outlive the last frame drawn with this
    // overlay.
    explicit ColumnOverlay(glm::ivec2& seen) : _seen(seen) {}
    void Draw(glm::ivec2 targetSize) override {
        _seen = targetSize;
        // glClear ignores the viewport but obeys the scissor box, which makes a clear enough to
        // paint one column. The test is switched off afterwards, or later drawing would be cut to
        // that column too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(10, 0, 1, targetSize.y);
        glClearColor(1.f, 1.f, 1.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

private:
    glm::ivec2& _seen;
};

TEST_F(RendererTest, ALoweredSceneStillFillsTheScreenAndTheUiKeepsTheScreensPixels) {
    const glm::vec4 red{0.9f, 0.15f, 0.1f, 1.f};
    AddPiece("ball", {MeshShape::Sphere, glm::vec3(1.6f)}, red, {0.f, 0.8f, 0.f});
    glm::ivec2 overlaySize{0};
    // Added before the first picture, so the full and the lowered frame both carry the column and
    // can be compared.
    renderer->AddOverlay(std::make_unique<ColumnOverlay>(overlaySize));
    const RenderImage full = Draw();

    RenderOptions options = renderer->Options();
    options.dynamicResolution = true;
    renderer->SetOptions(options);
    // Feeds frame times of 50 ms until the scale reaches its last, smallest step. The limit of 600
    // frames, 30 seconds of pretended time, turns a scale that stays up into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 600 && renderer->SceneScale() > RenderScale::Steps.back(); ++frame) {
        renderer->DynamicScale().AddFrame(1.0 / 20.0);
    }
    ASSERT_EQ(renderer->SceneScale(), RenderScale::Steps.back());
    const RenderImage lowered = Draw();
    ASSERT_TRUE(WritePng(lowered, PicturePath("render-test-lowered.png")));

    ASSERT_EQ(lowered.size, full.size);
    EXPECT_EQ(overlaySize, full.size) << "the UI draws at the screen's resolution";
    const glm::ivec2 middle = lowered.size / 2;
    // The ball's middle, then points near the bottom and top edges. A small scene left unstretched
    // in a corner would miss at least one of them. The tolerance leaves room for the blur of
    // stretching.
    for (const glm::ivec2 at :
         {ScreenPoint({0.f, 0.8f, 0.f}), glm::ivec2{middle.x, 4}, glm::ivec2{middle.x, lowered.size.y - 4}}) {
        EXPECT_LT(glm::length(glm::vec3(lowered.PixelAt(at)) - glm::vec3(full.PixelAt(at))) / 255.f, 0.1f)
            << "the stretched scene shows the same picture at " << at.x << ", " << at.y;
    }
    // Had the column been drawn before the stretch, it would have moved or smeared: at twice the
    // size, column 10 would cover 20 and 21. White at 10 with other colours at 9 and 11 rules that
    // out.
    for (int y : {4, middle.y, lowered.size.y - 4}) {
        EXPECT_EQ(lowered.PixelAt({10, y}), glm::u8vec4(255)) << "the UI's column stays one pixel wide";
        EXPECT_NE(lowered.PixelAt({11, y}), glm::u8vec4(255));
        EXPECT_NE(lowered.PixelAt({9, y}), glm::u8vec4(255));
    }
}

// Edges are smoothed by multisampling where the context offers it; where it does not, the window opens plain
// and says so once. Either way the frame reads back whole.
TEST(RendererMultisampling, AWindowAsksForSamplesAndFallsBackToAPlainOne) {
    for (const int samples : {4, 0}) {
        SCOPED_TRACE(samples);
        // Otherwise a fallback message from an earlier window could satisfy the check below.
        Log::ClearRecent();
        WindowSettings settings;
        settings.size = {64, 48};
        settings.offscreen = true;
        settings.samples = samples;
        const std::unique_ptr<Window> window = Window::Open(settings);
        if (!window) {
            // The skip returns from the whole test, so the remaining sample count is not tried
            // either.
            GTEST_SKIP() << "no offscreen GL context here";
        }
        GLint sampleBuffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        if (samples == 0) {
            EXPECT_EQ(sampleBuffers, 0);
        } else {
            EXPECT_TRUE(sampleBuffers > 0 || Log::RecentContains("No multisampled OpenGL context"));
        }
        EngineConfig config;
        config.screenSize = window->DrawableSize();
        // Declared after the window and so destroyed before it: the renderer goes while the GL
        // context still exists.
        Engine engine(config);
        Renderer& renderer = engine.AddModule(std::make_unique<Renderer>());
        // No camera is made here and no emission colour is set, so the middle of the frame must
        // show the plain base colour.
        RenderSettings::SetSky(Material("Sky", Horizon));
        engine.Tick(1.f / 60.f);
        const RenderImage image = renderer.ReadPixels();
        ASSERT_EQ(image.size, glm::ivec2(64, 48));
        EXPECT_LT(Distance(image.PixelAt({32, 24}), glm::vec3(Horizon)), 0.05f);
        RenderSettings::SetSky(Material("DefaultSky", {0.72f, 0.86f, 1.f, 1.f}));
    }
}

} // namespace
} // namespace clawline::engine
