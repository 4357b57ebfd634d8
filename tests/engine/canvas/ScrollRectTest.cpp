/*
 * Checks that a scroll view keeps its content within its window, whether the position is set
 * directly, as a normalized value or by a step. The fixture hangs a list 600 units taller than the
 * window from the window's top edge. Its anchored y is therefore the distance scrolled, from 0 to
 * 600, and the normalized y runs the other way, from 1 at the top to 0.
 */
#include "engine/canvas/ScrollRect.hpp"
#include "engine/canvas/CanvasFixture.hpp"

namespace clawline::engine {
namespace {

class ScrollView : public CanvasFixture {
protected:
    // A 400 x 400 window over a 400 x 1000 list hanging from the window's top edge.
    ScrollView()
        : canvas(MakeCanvas("canvas")), viewport(Box("viewport", Root(canvas), {0, 0}, {400, 400})),
          content(RectTransform::Create("content", &viewport)),
          scroll(viewport.gameObject().AddComponent<ScrollRect>()) {
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({400, 1000});
        scroll.SetContent(&content);
    }
    // Members initialise in this order, and each of the later ones is built from an earlier one,
    // so the order must stay.
    Canvas& canvas;
    RectTransform& viewport;
    RectTransform& content;
    ScrollRect& scroll;
};

TEST_F(ScrollView, TheContentMovesOnlyAlongAllowedAxesAndNeverPastItsEdges) {
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1.f, 1e-5f) << "the top of the list shows first";
    struct Case {
        glm::vec2 wanted;
        glm::vec2 reached;
        float normalizedY;
    };
    const Case cases[] = {
        {{0, 300}, {0, 300}, 0.5f},
        {{0, 900}, {0, 600}, 0.f}, // the bottom of the list is at the bottom of the window
        {{0, -50}, {0, 0}, 1.f},
        {{120, 300}, {0, 300}, 0.5f}, // no sideways scrolling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.wanted.x << ", " << c.wanted.y);
        scroll.SetContentPosition(c.wanted);
        EXPECT_NEAR(content.AnchoredPosition().x, c.reached.x, 1e-3f);
        EXPECT_NEAR(content.AnchoredPosition().y, c.reached.y, 1e-3f);
        EXPECT_NEAR(scroll.NormalizedPosition().y, c.normalizedY, 1e-5f);
    }
    // A quarter of the way up from the bottom: (1 - 0.25) x 600 = 450. The step of 1000 that
    // follows stops at 600.
    scroll.SetNormalizedPosition({0.f, 0.25f});
    EXPECT_NEAR(content.AnchoredPosition().y, 450.f, 1e-3f);
    scroll.ScrollBy({0, 1000});
    EXPECT_NEAR(content.AnchoredPosition().y, 600.f, 1e-3f);
}

TEST_F(ScrollView, ContentThatShrinksBelowTheWindowSettlesAtItsPivot) {
    scroll.SetContentPosition({0, 600});
    // A 250 high list in a 400 high window leaves no range, so the next tick brings the old offset
    // of 600 back to 0.
    content.SetSizeDelta({400, 250});
    Tick();
    EXPECT_NEAR(content.AnchoredPosition().y, 0.f, 1e-3f);
    scroll.ScrollBy({0, 100});
    EXPECT_NEAR(content.AnchoredPosition().y, 0.f, 1e-3f) << "nothing to scroll";
}

} // namespace
} // namespace clawline::engine
