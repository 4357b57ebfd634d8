// Draws canvas UI offscreen (SDL's offscreen driver, EGL on Mesa's software rasteriser in CI) over a flat
// grey sky and checks the picture: shapes and their corners, icons, labels, canvas-group fades, masks, the
// cut-out hole, fill amounts, UI particles and the order things are drawn in.
#include "engine/render/CanvasRenderer.hpp"
#include "OffscreenRenderTest.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/CanvasScaler.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/canvas/UiParticleEmitter.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace clawline::engine {
namespace {

// Builds small canvas trees, runs an engine frame, reads the pixels back and compares chosen
// points with colours worked out by hand. SetUp opens the engine offscreen, sets a flat sky and
// hands a CanvasRenderer to the renderer as an overlay, so an ordinary engine tick draws the
// canvas. Box, Panel, Label and StillBurst build the tree, Draw turns it into a picture, and At,
// Near and CountDark read it. Without a CanvasScaler the checks take one canvas unit as one pixel
// with y growing upwards, so an offset o under the root is looked up at Middle + o. The tree must
// be complete before Draw, and tests that loop over cases destroy the case's object before the
// next one.
constexpr glm::ivec2 FrameSize{320, 480};
// Half of FrameSize, kept in step by hand: nearly every probe point is an offset from here.
constexpr glm::vec2 Middle{160.f, 240.f};
const glm::vec3 Background{0.85f, 0.85f, 0.85f};
const glm::vec4 Orange{1.f, 0.5f, 0.1f, 1.f};
const glm::vec4 Blue{0.1f, 0.3f, 0.9f, 1.f};
const glm::vec4 Ink{0.1f, 0.1f, 0.15f, 1.f};

// Scales 0..255 channels to 0..1 and drops alpha, so no colour check here notices the frame's
// alpha.
glm::vec3 Colour(glm::u8vec4 pixel) {
    return glm::vec3(pixel) / 255.f;
}

// Compares by straight-line distance in RGB, so errors in the three channels add up. The default
// 0.04 allows about 10 of 255 levels if a single channel is off.
bool Near(glm::u8vec4 pixel, glm::vec3 colour, float tolerance = 0.04f) {
    return glm::length(Colour(pixel) - colour) < tolerance;
}

class CanvasRendererTest : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OpenOffscreen(FrameSize);
        // A skip raised inside OpenOffscreen returns from that call alone, so SetUp has to stop
        // here itself before it uses the renderer or the engine.
        if (IsSkipped()) {
            return;
        }
        // Pixels no graphic covers must come out as Background, since the checks for empty
        // corners, holes and hidden objects compare with it.
        RenderSettings::SetSky(Material("Sky", glm::vec4(Background, 1.f)));
        auto overlay = std::make_unique<CanvasRenderer>();
        // The plain pointer has to be taken before the move, which leaves overlay empty. The
        // renderer owns the object from then on; the fixture keeps the pointer to read Stats and
        // DrawsText.
        canvasRenderer = overlay.get();
        renderer->AddOverlay(std::move(overlay));
        // Sort order 0 leaves room on both sides: the draw-order test puts one canvas above it at
        // 5 and one below at -1.
        root = &MakeCanvas("Canvas", 0);
    }

    static RectTransform& MakeCanvas(const std::string& name, int sortOrder) {
        RectTransform& rect = RectTransform::Create(name);
        rect.gameObject().AddComponent<Canvas>().SetSortOrder(sortOrder);
        return rect;
    }
    // A box of that size whose centre sits `offset` from the middle of its parent.
    static RectTransform& Box(const std::string& name, RectTransform& parent, glm::vec2 offset,
                              glm::vec2 size) {
        // Anchors and pivot are left at their defaults, and the probe points count on those being
        // the centre. With the root as parent, offset {50, 0} puts the box's centre at pixel (210,
        // 240).
        RectTransform& rect = RectTransform::Create(name, &parent);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return rect;
    }
    // Returns the Image so that a caller can go on to set a sprite or fill amount, or reach its
    // rect to hang children on.
    static Image& Panel(const std::string& name, RectTransform& parent, glm::vec2 offset, glm::vec2 size,
                        glm::vec4 colour, ImageShape shape = ImageShape::Rectangle, float radius = 0.f) {
        Image& image = Box(name, parent, offset, size).gameObject().AddComponent<Image>();
        image.SetColor(colour);
        image.SetShape(shape);
        image.SetCornerRadius(radius);
        return image;
    }
    // The text is in Ink because CountDark and the row scans find glyphs by their darkness. The
    // size of 40 is a starting value that several tests replace.
    static Text& Label(RectTransform& parent, const std::string& words, glm::vec2 size,
                       TextAnchor alignment) {
        Text& text = Box("Label", parent, {0.f, 0.f}, size).gameObject().AddComponent<Text>();
        text.SetText(words);
        text.SetColor(Ink);
        text.SetAlignment(alignment);
        text.SetFontSize(40.f);
        return text;
    }
    // The tick both advances the scene by a sixtieth of a second and draws it, so particles age by
    // one frame here. A failed PNG write is reported but does not stop the test, and the pixels
    // are still returned for checking.
    RenderImage Draw(const std::string& picture) {
        engine->Tick(1.f / 60.f);
        RenderImage image = renderer->ReadPixels();
        EXPECT_TRUE(WritePng(image, PicturePath("canvas-test-" + picture + ".png")));
        return image;
    }
    // The conversion cuts off fractions, so 160.0 and 160.5 both read pixel 160.
    glm::u8vec4 At(const RenderImage& image, glm::vec2 point) const {
        return image.PixelAt(glm::ivec2(point));
    }

    // Neither pointer owns what it points at, and both stay null when SetUp skips.
    CanvasRenderer* canvasRenderer = nullptr;
    RectTransform* root = nullptr;
};

// Dark pixels of a picture, with their mean position.
struct DarkPixels {
    int count = 0;
    // Dark pixels beyond the given rect; they are counted but do not move the mean.
    int outside = 0;
    glm::vec2 mean{0.f};
};

// Sorts the dark pixels by whether their centres lie in the rect, and averages the positions of
// those inside.
DarkPixels CountDark(const RenderImage& image, const Rectangle& inside) {
    DarkPixels dark;
    for (int y = 0; y < image.size.y; ++y) {
        for (int x = 0; x < image.size.x; ++x) {
            // Length serves as brightness: Background is about 1.47, Orange 1.12 and Blue 0.95,
            // while Ink is about 0.21. A half-covered glyph edge is about 0.84 and is passed over
            // too, so only pixels mostly covered by Ink count.
            if (glm::length(Colour(image.PixelAt({x, y}))) > 0.6f) {
                continue;
            }
            const glm::vec2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (inside.Contains(point)) {
                ++dark.count;
                dark.mean += point;
            } else {
                ++dark.outside;
            }
        }
    }
    // With nothing dark inside, dividing by 1 instead of 0 leaves the mean at (0, 0) rather than
    // NaN.
    dark.mean /= static_cast<float>(std::max(dark.count, 1));
    return dark;
}

TEST_F(CanvasRendererTest, ShapesFillTheirRectAndRoundOffTheirCorners) {
    struct Case {
        const char* name;
        ImageShape shape;
        std::string sprite;
        bool cornerFilled; // a point just inside the rect's corner
        bool edgeFilled;   // a point just inside the middle of its left edge
    };
    // The radius of 36 goes to every case, so the plain rectangle also checks that it ignores one.
    // An unknown sprite name is expected to draw the bare shape rather than nothing.
    const Case cases[] = {
        {"rectangle", ImageShape::Rectangle, "", true, true},
        {"rounded", ImageShape::RoundedRectangle, "", false, true},
        {"circle", ImageShape::Circle, "", false, true},
        {"unknown sprite", ImageShape::Rectangle, "no such icon", true, true},
        {"star icon", ImageShape::Rectangle, "star", false, false},
        {"coin icon", ImageShape::Rectangle, "coin", false, true},
    };
    const glm::vec2 size{120.f, 120.f};
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        Image& image = Panel(shape.name, *root, {0.f, 0.f}, size, Orange, shape.shape, 36.f);
        image.SetSprite(shape.sprite);
        const RenderImage picture = Draw(std::string("shape-") + shape.name);
        // The rect's low corner, (100, 180). The probe 3 in from it is about 47 from the centre of
        // the 36-unit corner arc and about 81 from the centre of the 60-unit circle, so both
        // shapes leave it empty. The left-edge probe is 57 from the circle's centre and so is
        // filled.
        const glm::vec2 min = Middle - size * 0.5f;
        EXPECT_TRUE(Near(At(picture, Middle), glm::vec3(Orange)));
        EXPECT_EQ(Near(At(picture, min + glm::vec2(3.f)), glm::vec3(Orange)), shape.cornerFilled);
        // Asked as well as the Orange check because a half-blended pixel matches neither colour
        // and would otherwise pass as an empty corner.
        EXPECT_EQ(Near(At(picture, min + glm::vec2(3.f)), Background), !shape.cornerFilled);
        EXPECT_EQ(Near(At(picture, {min.x + 3.f, Middle.y}), glm::vec3(Orange)), shape.edgeFilled);
        EXPECT_TRUE(Near(At(picture, min - glm::vec2(2.f)), Background)) << "outside the rect";
        // Left in place, this shape would show through the empty corners of the next one.
        GameObject::Destroy(image.gameObject());
    }
}

TEST_F(CanvasRendererTest, IconsDrawInsideTheirRectAndLeaveItsCornersEmpty) {
    const char* const icons[] = {"coin", "star", "lock", "play", "gear", "check", "cross", "home"};
    const glm::vec2 size{80.f, 80.f};
    std::vector<glm::vec2> centres;
    for (int i = 0; i < 8; ++i) {
        // Three columns 100 apart and rows 110 apart, so the 80-unit icons do not touch. Icon 7
        // gets column 1 and row 2, which is offset (0, -100).
        const glm::vec2 offset(static_cast<float>(i % 3) * 100.f - 100.f,
                               120.f - static_cast<float>(i / 3) * 110.f);
        Panel(icons[i], *root, offset, size, Orange).SetSprite(icons[i]);
        centres.push_back(Middle + offset);
    }
    const RenderImage picture = Draw("icons");
    for (std::size_t i = 0; i < centres.size(); ++i) {
        SCOPED_TRACE(icons[i]);
        int covered = 0;
        for (int y = -40; y < 40; ++y) {
            for (int x = -40; x < 40; ++x) {
                // Adds 1 for each match over the icon's 80 by 80 pixels. The looser tolerance lets
                // slightly blended pixels count as covered.
                covered += Near(At(picture, centres[i] + glm::vec2(x, y) + 0.5f), glm::vec3(Orange), 0.1f);
            }
        }
        // Between 800 and 4800 of the 6400 pixels: less would mean a missing or tiny icon, more
        // would mean a plain filled box in its place.
        EXPECT_GT(covered, 80 * 80 / 8);
        EXPECT_LT(covered, 80 * 80 * 3 / 4);
        for (const glm::vec2 corner : {glm::vec2(-38.f), glm::vec2(38.f), glm::vec2(-38.f, 38.f)}) {
            EXPECT_TRUE(Near(At(picture, centres[i] + corner), Background));
        }
    }
}

TEST_F(CanvasRendererTest, RoundedButtonEdgesAreSoftForAPixelOrTwo) {
    // A radius of half the height makes the ends full half circles, with the arc's centre 45 in
    // and 45 up from the rect's corner.
    Panel("Button", *root, {0.f, 0.f}, {200.f, 90.f}, Blue, ImageShape::RoundedRectangle, 45.f);
    const RenderImage picture = Draw("button");
    // Along the diagonal through the rounded corner the colour passes through blends, not a hard step.
    int blends = 0;
    // The walk starts at the rect's corner, outside the shape, and steps one pixel in x and y. It
    // crosses the arc at about 45 - 45 / sqrt 2 = 13 steps, so 40 steps run from plain background
    // well into the blue.
    for (int step = 0; step < 40; ++step) {
        const glm::u8vec4 pixel =
            At(picture, Middle - glm::vec2(100.f, 45.f) + glm::vec2(static_cast<float>(step)));
        // A blend is a pixel that is neither colour. None would mean a hard, jagged edge, and more
        // than three a blurred one.
        blends += !Near(pixel, glm::vec3(Blue), 0.06f) && !Near(pixel, Background, 0.06f);
    }
    EXPECT_GE(blends, 1);
    EXPECT_LE(blends, 3);
}

TEST_F(CanvasRendererTest, LabelsDrawDarkGlyphsInsideTheirRectPlacedByTheirAlignment) {
    // Fatal, because without a font no glyphs are drawn and the counts below would fail without
    // saying why.
    ASSERT_TRUE(canvasRenderer->DrawsText()) << "no font found";
    struct Case {
        TextAnchor alignment;
        glm::vec2 expectedSide; // the sign of the glyphs' mean position from the rect's middle, per axis
    };
    const Case cases[] = {
        {TextAnchor::MiddleCenter, {0.f, 0.f}},
        {TextAnchor::UpperLeft, {-1.f, 1.f}},
        {TextAnchor::LowerRight, {1.f, -1.f}},
        {TextAnchor::MiddleLeft, {-1.f, 0.f}},
    };
    const glm::vec2 size{280.f, 300.f};
    // Runs from (20, 90) to (300, 390), which leaves a margin inside the frame where stray glyph
    // pixels would be counted as outside.
    const Rectangle rect{Middle - size * 0.5f, size};
    int index = 0;
    for (const Case& label : cases) {
        SCOPED_TRACE(index);
        Text& text = Label(*root, "Level 12", size, label.alignment);
        const DarkPixels dark = CountDark(Draw("label-" + std::to_string(index++)), rect);
        EXPECT_GT(dark.count, 300);
        EXPECT_EQ(dark.outside, 0);
        const glm::vec2 fromMiddle = dark.mean - Middle;
        for (int axis = 0; axis < 2; ++axis) {
            // A 0 asks for the glyphs to be centred on that axis, within 12 pixels because letter
            // shapes are uneven.
            if (label.expectedSide[axis] == 0.f) {
                EXPECT_LT(std::abs(fromMiddle[axis]), 12.f) << "axis " << axis;
            } else {
                // Multiplying by the sign lets one comparison serve both directions: a mean 70
                // left of the middle with an expected -1 gives 70, past the 60 asked for.
                EXPECT_GT(fromMiddle[axis] * label.expectedSide[axis], 60.f) << "axis " << axis;
            }
        }
        GameObject::Destroy(text.gameObject());
    }
}

TEST_F(CanvasRendererTest, LabelsWrapAtTheRectWidthAndShowTheirColourRuns) {
    ASSERT_TRUE(canvasRenderer->DrawsText());
    Text& text = Label(*root, "<color=#E02020>Red</color> words wrap onto more lines", {200.f, 400.f},
                       TextAnchor::UpperLeft);
    text.SetFontSize(36.f);
    const RenderImage picture = Draw("wrap");
    int reddish = 0;
    int rowsWithInk = 0;
    for (int y = 0; y < picture.size.y; ++y) {
        bool ink = false;
        for (int x = 0; x < picture.size.x; ++x) {
            const glm::vec3 c = Colour(picture.PixelAt({x, y}));
            // The red run is about (0.88, 0.13, 0.13), whose length of 0.9 is too bright for the
            // ink test below, so the two counts do not mix.
            reddish += c.r > 0.7f && c.g < 0.3f && c.b < 0.3f;
            ink = ink || glm::length(c) < 0.6f;
            // The 200-unit column spans x 60 to 260 in the frame, and one pixel of slack on each
            // side allows for soft glyph edges.
            EXPECT_FALSE(glm::length(c) < 0.6f && (x < 60 - 1 || x > 260 + 1)) << "ink outside at " << x;
        }
        rowsWithInk += ink;
    }
    EXPECT_GT(reddish, 50);
    // Five words in a 200-unit column take at least three lines of 36 units.
    EXPECT_GT(rowsWithInk, 3 * 25);
}

TEST_F(CanvasRendererTest, AHighlightedRunStaysOnOneLineAndALoneLastWordIsEvenedOut) {
    ASSERT_TRUE(canvasRenderer->DrawsText());
    // Widths at which plain wrapping splits "3 or more" or leaves "them." alone on the last line.
    for (const float width : {150.f, 180.f, 210.f, 240.f, 270.f}) {
        SCOPED_TRACE(width);
        Text& text =
            Label(*root, "Rockets join the line! Group <color=#F08A00>3 or more</color> to pack them.",
                  {width, 400.f}, TextAnchor::UpperLeft);
        text.SetFontSize(20.f);
        const RenderImage picture = Draw("highlight");
        // The first and last rows in scan order that hold highlight colour; -1 means none seen
        // yet.
        int orangeTop = -1;
        int orangeBottom = -1;
        std::vector<int> inkWidths; // per row band of ink, its widest extent
        int bandWidth = 0;
        for (int y = 0; y < picture.size.y; ++y) {
            // Starting with left beyond right marks the row as empty until a coloured pixel turns
            // up.
            int left = picture.size.x;
            int right = -1;
            for (int x = 0; x < picture.size.x; ++x) {
                const glm::vec3 c = Colour(picture.PixelAt({x, y}));
                if (c.r > 0.8f && c.g > 0.4f && c.g < 0.65f && c.b < 0.25f) {
                    orangeTop = orangeTop < 0 ? y : orangeTop;
                    orangeBottom = y;
                }
                // The highlight is too bright to pass as ink, so it is let in by its own colour.
                // Otherwise a line's width would leave out the highlighted words at its ends.
                if (glm::length(c) < 0.6f || (c.r > 0.8f && c.b < 0.25f)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (right >= left) {
                // Rows with ink widen the current band, and the first blank row closes it, so text
                // lines parted by blank rows become separate entries.
                bandWidth = std::max(bandWidth, right - left);
            } else if (bandWidth > 0) {
                inkWidths.push_back(bandWidth);
                bandWidth = 0;
            }
        }
        // Needed before the height check: with no orange at all both rows stay -1, their
        // difference is 0 and that check would pass.
        ASSERT_GE(orangeTop, 0);
        EXPECT_LT(orangeBottom - orangeTop, 20 * 1.3f) << "the highlight is split over two lines";
        ASSERT_GE(inkWidths.size(), 2u);
        EXPECT_GT(inkWidths.back(), *std::max_element(inkWidths.begin(), inkWidths.end()) * 0.3f)
            << "a lone word on the last line";
        GameObject::Destroy(text.gameObject());
    }
}

TEST_F(CanvasRendererTest, LabelsGrowWithTheCanvasScaleFactor) {
    ASSERT_TRUE(canvasRenderer->DrawsText());
    Label(*root, "88", {300.f, 100.f}, TextAnchor::MiddleCenter).SetFontSize(30.f);
    const int plain = CountDark(Draw("scale-1"), {{0.f, 0.f}, glm::vec2(FrameSize)}).count;
    CanvasScaler& scaler = root->gameObject().AddComponent<CanvasScaler>();
    // Half the frame as reference makes the scale factor 2, so the 30-unit digits are drawn at 60
    // pixels. Twice the height and width gives about four times the dark pixels, with some slack
    // for edges.
    scaler.SetReferenceResolution(glm::vec2(FrameSize) * 0.5f);
    const int doubled = CountDark(Draw("scale-2"), {{0.f, 0.f}, glm::vec2(FrameSize)}).count;
    EXPECT_NEAR(static_cast<float>(doubled) / static_cast<float>(plain), 4.f, 0.8f);
}

TEST_F(CanvasRendererTest, CanvasGroupAlphaFadesEverythingBelowIt) {
    RectTransform& group = Box("Group", *root, {0.f, 0.f}, {200.f, 200.f});
    group.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& inner = Box("Inner", group, {0.f, 0.f}, {200.f, 200.f});
    // Nested groups multiply: 0.5 * 0.5 leaves the inner panel at a quarter of its colour, while
    // the panel directly under the outer group gets half.
    inner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Panel("Half", group, {-50.f, 0.f}, {80.f, 80.f}, Orange);
    Panel("Quarter", inner, {50.f, 0.f}, {80.f, 80.f}, Orange);
    const RenderImage picture = Draw("group");
    EXPECT_TRUE(
        Near(At(picture, Middle - glm::vec2(50.f, 0.f)), glm::mix(Background, glm::vec3(Orange), 0.5f)));
    EXPECT_TRUE(
        Near(At(picture, Middle + glm::vec2(50.f, 0.f)), glm::mix(Background, glm::vec3(Orange), 0.25f)));
}

TEST_F(CanvasRendererTest, MaskShowsItsChildrenOnlyInsideItsShape) {
    Image& viewport = Panel("Viewport", *root, {0.f, 0.f}, {120.f, 120.f}, Blue, ImageShape::Circle);
    viewport.gameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    RectTransform& viewportRect = *viewport.GetRectTransform();
    // Twice as wide as the mask, so each probe lies within this panel and whatever is missing
    // there was cut by the mask. The probe at (56, 56) is about 79 from the centre, outside the
    // circle of radius 60 but inside its rect.
    Panel("Content", viewportRect, {0.f, 0.f}, {240.f, 240.f}, Orange);
    Panel("After", *root, {0.f, 0.f}, {20.f, 20.f}, Blue);
    const RenderImage picture = Draw("mask");
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(40.f, 0.f)), glm::vec3(Orange)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(56.f, 56.f)), Background))
        << "inside the rect, off the circle";
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(100.f, 0.f)), Background));
    EXPECT_TRUE(Near(At(picture, Middle), glm::vec3(Blue))) << "a sibling after the mask draws everywhere";
    EXPECT_EQ(canvasRenderer->Stats().draws, 4); // stencil in, content, stencil out, the sibling
}

TEST_F(CanvasRendererTest, InverseMaskHidesItsChildrenInsideTheHole) {
    RectTransform& hole = Box("Hole", *root, {0.f, 0.f}, {100.f, 100.f});
    hole.gameObject().AddComponent<InverseMask>();
    // Twice the frame in both directions, so outside the hole it covers every pixel, even the one
    // at (5, 5).
    Panel("Cover", hole, {0.f, 0.f}, glm::vec2(FrameSize) * 2.f, Blue);
    RectTransform& nested = Box("Nested mask", hole, {0.f, 150.f}, {60.f, 60.f});
    nested.gameObject().AddComponent<Mask>();
    // Reaches from 20 to 180 above the middle, while the nested mask spans 120 to 180 and the hole
    // ends at 50. That gives the three probes below one answer each: 150 shows the panel, 100 is
    // clipped to the cover's blue, and 40 is open hole.
    Panel("Inside nested", nested, {0.f, -50.f}, {60.f, 160.f}, Orange);
    const RenderImage picture = Draw("inverse-mask");
    EXPECT_TRUE(Near(At(picture, Middle), Background));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(45.f, -45.f)), Background));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(0.f, -80.f)), glm::vec3(Blue)));
    EXPECT_TRUE(Near(At(picture, {5.f, 5.f}), glm::vec3(Blue)));
    // A mask inside the cover still clips to its own rect, and not into the hole.
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(0.f, 150.f)), glm::vec3(Orange)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(0.f, 100.f)), glm::vec3(Blue)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(0.f, 40.f)), Background));
}

TEST_F(CanvasRendererTest, LaterSiblingsAndHigherSortOrdersDrawOnTop) {
    // Made before the bottom canvas but after the root, so drawing by creation order would fail
    // the checks below.
    RectTransform& top = MakeCanvas("Top canvas", 5);
    RectTransform& bottom = MakeCanvas("Bottom canvas", -1);
    Panel("Bottom canvas panel", bottom, {-60.f, 100.f}, {100.f, 100.f}, Ink);
    Panel("Earlier", *root, {-30.f, 0.f}, {100.f, 100.f}, Orange);
    // Overlaps the earlier panel from 20 left to 20 right of the middle, so the pixel at the
    // middle shows which of the two was drawn last.
    Panel("Later", *root, {30.f, 0.f}, {100.f, 100.f}, Blue);
    Panel("Root over bottom", *root, {-60.f, 100.f}, {40.f, 40.f}, Orange);
    Panel("Top canvas panel", top, {30.f, 0.f}, {20.f, 20.f}, Ink);
    const RenderImage picture = Draw("order");
    EXPECT_TRUE(Near(At(picture, Middle - glm::vec2(60.f, 0.f)), glm::vec3(Orange)));
    EXPECT_TRUE(Near(At(picture, Middle), glm::vec3(Blue)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(30.f, 0.f)), glm::vec3(Ink)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(-60.f, 100.f)), glm::vec3(Orange)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(-100.f, 100.f)), glm::vec3(Ink)));
}

TEST_F(CanvasRendererTest, InactiveObjectsAndDisabledGraphicsAreNotDrawn) {
    Image& parent = Panel("Disabled parent", *root, {0.f, 0.f}, {200.f, 200.f}, Blue);
    // Disabling the Image hides just its own drawing, so the child must still appear. Deactivating
    // the other object below must take its child away as well.
    parent.SetEnabled(false);
    Panel("Child of disabled", *parent.GetRectTransform(), {-50.f, 0.f}, {40.f, 40.f}, Orange);
    Image& hidden = Panel("Inactive", *root, {50.f, 0.f}, {200.f, 200.f}, Blue);
    Panel("Child of inactive", *hidden.GetRectTransform(), {0.f, 0.f}, {40.f, 40.f}, Orange);
    hidden.gameObject().SetActive(false);
    const RenderImage picture = Draw("inactive");
    EXPECT_TRUE(Near(At(picture, Middle - glm::vec2(50.f, 0.f)), glm::vec3(Orange)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(50.f, 0.f)), Background));
    // This point lies inside both blue panels and clear of both children, so either panel being
    // drawn would show here.
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(0.f, 80.f)), Background));
}

TEST_F(CanvasRendererTest, FillAmountDrawsAProgressBarFromTheLeft) {
    Panel("Track", *root, {0.f, 0.f}, {200.f, 40.f}, Ink, ImageShape::RoundedRectangle, 20.f);
    // Half of 200 units fills x from 60 to 160, so the probe 50 right of the middle sees the
    // track. The corner probe is about 25 from the centre of the end's arc, beyond its radius of
    // 20.
    Panel("Fill", *root, {0.f, 0.f}, {200.f, 40.f}, Orange, ImageShape::RoundedRectangle, 20.f)
        .SetFillAmount(0.5f);
    const RenderImage picture = Draw("progress");
    EXPECT_TRUE(Near(At(picture, Middle - glm::vec2(50.f, 0.f)), glm::vec3(Orange)));
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(50.f, 0.f)), glm::vec3(Ink)));
    EXPECT_TRUE(Near(At(picture, Middle - glm::vec2(98.f, 18.f)), Background))
        << "the fill keeps the round end";
}

// A burst that stays where it was thrown (no speed), so each particle sits at the emitter for the picture.
UiParticleEmitter& StillBurst(RectTransform& parent, glm::vec2 offset, int count, glm::vec4 colour,
                              std::string sprite, bool rectangles) {
    RectTransform& rect = RectTransform::Create("Burst", &parent);
    rect.SetAnchoredPosition(offset);
    UiParticleSettings settings;
    settings.emitCount = count;
    settings.speed = 0.f;
    // Far longer than the single frame Draw runs, so no particle dies before the picture. Equal
    // start and end values below keep size and colour the same whatever its age.
    settings.lifetime = 10.f;
    settings.startSize = settings.endSize = 60.f;
    settings.startColour = settings.endColour = colour;
    settings.sprite = std::move(sprite);
    settings.rectangles = rectangles;
    auto& emitter = rect.gameObject().AddComponent<UiParticleEmitter>(settings);
    emitter.Play();
    return emitter;
}

TEST_F(CanvasRendererTest, ParticlesDrawAsTurnedShapesAndIconsInTheirEmittersPlace) {
    // A slip of paper, turned as the particle says, over a panel drawn before the emitter.
    Panel("Under", *root, {-80.f, 100.f}, {20.f, 20.f}, Ink);
    UiParticleEmitter& slip = StillBurst(*root, {-80.f, 100.f}, 1, Orange, "", true);
    // A dot faded by its group, and a coin with a later sibling over its middle.
    RectTransform& group = Box("Group", *root, {0.f, 0.f}, {10.f, 10.f});
    group.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // A single particle, because faded dots on top of each other add up: two at half alpha would
    // cover three quarters and miss the expected mix.
    StillBurst(group, {80.f, 100.f}, 1, Blue, "", false);
    StillBurst(*root, {0.f, -100.f}, 3, glm::vec4(1.f, 0.8f, 0.2f, 1.f), "coin", false);
    Panel("Over", *root, {0.f, -100.f}, {10.f, 10.f}, Ink);
    // A burst that has been stopped draws nothing.
    StillBurst(*root, {-80.f, -100.f}, 4, Blue, "", false).Stop();

    const RenderImage picture = Draw("particles");
    std::vector<UiParticle> live;
    // Read after Draw so that the rotation is the one the particle had in the picture.
    slip.LiveParticles(live);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].size, glm::vec2(60.f, 33.f));
    const float turn = glm::radians(live[0].rotationDegrees);
    // Unit vectors along the slip's long and short sides; at a turn of 90 degrees they are (0, 1)
    // and (-1, 0). The slip reaches 30 along and 16.5 across, so a probe at 25 hits on the first
    // axis and misses on the second.
    const glm::vec2 along(std::cos(turn), std::sin(turn));
    const glm::vec2 across(-along.y, along.x);
    const glm::vec2 slipAt = Middle + glm::vec2(-80.f, 100.f);
    EXPECT_TRUE(Near(At(picture, slipAt), glm::vec3(Orange))) << "the slip covers the panel drawn before";
    EXPECT_TRUE(Near(At(picture, slipAt + along * 25.f), glm::vec3(Orange))) << "along its long side";
    EXPECT_TRUE(Near(At(picture, slipAt + across * 25.f), Background)) << "beyond its short side";

    const glm::vec2 dotAt = Middle + glm::vec2(80.f, 100.f);
    EXPECT_TRUE(Near(At(picture, dotAt), glm::mix(Background, glm::vec3(Blue), 0.5f)));
    // 26 out on both axes is about 37 from the centre, beyond the dot's radius of 30 but inside a
    // 60-unit square.
    EXPECT_TRUE(Near(At(picture, dotAt + glm::vec2(26.f)), Background)) << "a dot, not a square";

    const glm::vec2 coinAt = Middle + glm::vec2(0.f, -100.f);
    EXPECT_TRUE(Near(At(picture, coinAt), glm::vec3(Ink))) << "a later sibling draws over the burst";
    EXPECT_TRUE(Near(At(picture, coinAt + glm::vec2(12.f, 0.f)), glm::vec3(1.f, 0.8f, 0.2f)));
    EXPECT_TRUE(Near(At(picture, coinAt + glm::vec2(28.f)), Background)) << "the coin is round";
    EXPECT_TRUE(Near(At(picture, Middle + glm::vec2(-80.f, -100.f)), Background));
}

TEST_F(CanvasRendererTest, AConfettiBurstFliesOutInItsPaletteInOneCall) {
    RectTransform& rect = Box("Confetti", *root, {0.f, 0.f}, {10.f, 10.f});
    UiParticleSettings settings;
    settings.emitCount = 80;
    settings.speed = 420.f;
    settings.gravity = 300.f;
    settings.drag = 1.5f;
    settings.lifetime = 2.f;
    settings.startSize = 22.f;
    settings.endSize = 16.f;
    settings.spin = 360.f;
    settings.rectangles = true;
    const glm::vec4 green{0.3f, 0.8f, 0.36f, 1.f};
    settings.palette = {Orange, Blue, green};
    auto& confetti = rect.gameObject().AddComponent<UiParticleEmitter>(settings);
    confetti.Play();
    // Together with the tick in Draw this comes to 21 frames, about 0.35 of the 2 seconds each
    // slip lives, so all 80 are still there to be counted.
    for (int frame = 0; frame < 20; ++frame) {
        engine->Tick(1.f / 60.f);
    }
    const RenderImage picture = Draw("confetti");
    int far = 0;
    std::vector<int> perColour(settings.palette.size(), 0);
    for (int y = 0; y < picture.size.y; ++y) {
        for (int x = 0; x < picture.size.x; ++x) {
            const glm::u8vec4 pixel = picture.PixelAt({x, y});
            for (std::size_t i = 0; i < perColour.size(); ++i) {
                if (Near(pixel, glm::vec3(settings.palette[i]), 0.06f)) {
                    ++perColour[i];
                    // Counts coloured pixels more than 80 from the emitter; a burst that stayed
                    // put would leave this near zero.
                    far += glm::distance(glm::vec2(x, y), Middle) > 80.f;
                }
            }
        }
    }
    for (std::size_t i = 0; i < perColour.size(); ++i) {
        EXPECT_GT(perColour[i], 600) << "palette colour " << i;
    }
    EXPECT_GT(far, 2000) << "the slips have flown out from the emitter";
    // The burst is the only thing drawn under the root, so the count is one quad per slip, and a
    // single draw means the palette colours do not split the batch.
    EXPECT_EQ(canvasRenderer->Stats().quads, 80);
    EXPECT_EQ(canvasRenderer->Stats().draws, 1);
}

TEST_F(CanvasRendererTest, ACanvasOfManyImagesAndLabelsDrawsInOneCall) {
    for (int i = 0; i < 30; ++i) {
        // Six columns and five rows; tile 29 lands at (125, 120). The gaps keep the 40-unit tiles
        // apart.
        const glm::vec2 at(static_cast<float>(i % 6) * 50.f - 125.f,
                           static_cast<float>(i / 6) * 60.f - 120.f);
        Image& image = Panel("Tile", *root, at, {40.f, 40.f}, Orange, ImageShape::RoundedRectangle, 10.f);
        // Alternating icons with plain rounded tiles, each with a label on it, would force many
        // draws if a change of shape, icon or text ended the batch.
        image.SetSprite(i % 2 ? "coin" : "");
        Text& text =
            Label(*image.GetRectTransform(), std::to_string(i), {40.f, 40.f}, TextAnchor::MiddleCenter);
        text.SetFontSize(20.f);
    }
    Draw("many");
    EXPECT_EQ(canvasRenderer->Stats().draws, 1);
    // More than 60 means the labels add more than one quad apiece on average, as most of the
    // numbers have two digits.
    EXPECT_GT(canvasRenderer->Stats().quads, 30 + 30);
}

TEST_F(CanvasRendererTest, TheFontIsTheFirstFileOfTheListThatCanBeRead) {
    const std::filesystem::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejaVu)) {
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    const std::filesystem::path files[] = {"/no/such/font.ttf", PicturePath("not-a-font.ttf"), dejaVu};
    // Has to exist before the renderer below is built. Together with the missing path before it,
    // the list covers both ways an entry can be passed over.
    ASSERT_TRUE(WritePng(RenderImage{{1, 1}, {0, 0, 0, 0}}, files[1])) << "a file that is no font";
    CanvasRenderer fallback(files);
    EXPECT_EQ(fallback.FontFile(), dejaVu);
    EXPECT_TRUE(fallback.DrawsText());
}

TEST_F(CanvasRendererTest, WithoutAFontLabelsAreSkippedAndThatIsLogged) {
    // Clears earlier messages so that the check below can be met only by one logged from here on.
    Log::ClearRecent();
    const std::filesystem::path none[] = {"/no/such/font.ttf"};
    CanvasRenderer fontless(none);
    EXPECT_FALSE(fontless.DrawsText());
    EXPECT_TRUE(Log::RecentContains("No font file found"));
    Label(*root, "Hello", {200.f, 100.f}, TextAnchor::MiddleCenter);
    engine->Tick(1.f / 60.f);
    // Called by hand because this renderer was not added as an overlay; the tick above drew the
    // label with the fixture's own. The label is the sole graphic, so zero quads means it was
    // skipped.
    fontless.Draw(FrameSize);
    EXPECT_EQ(fontless.Stats().quads, 0);
}

} // namespace
} // namespace clawline::engine
