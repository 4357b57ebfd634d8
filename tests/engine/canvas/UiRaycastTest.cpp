/*
 * Small UI trees are built on a headless engine, and the event system is asked which objects lie
 * under a screen point. Most checks go through NamesAt, which turns the hits into a list of names
 * from top to bottom, so one comparison covers both what is hit and in which order. The trees are
 * changed between questions without a Tick, so an answer has to reflect the new state at once. The
 * group queries at the end read CanvasGroup directly and use no points.
 */
#include "engine/canvas/CanvasFixture.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/canvas/Text.hpp"

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

class UiRaycast : public CanvasFixture {
protected:
    // The engine comes from the base class, so it exists before this member is bound and is still
    // there when the fixture is torn down.
    UiRaycast() : events(engine.AddModule(std::make_unique<EventSystem>())) {}

    // Keeps the order of the hits, topmost first; an empty list means that nothing was hit.
    std::vector<std::string> NamesAt(glm::vec2 point) {
        std::vector<std::string> names;
        for (const UiHit& hit : events.UiRaycastAll(point)) {
            names.push_back(hit.gameObject->Name());
        }
        return names;
    }
    using Names = std::vector<std::string>;

    EventSystem& events;
};

TEST_F(UiRaycast, LaterSiblingsAndChildrenAreOnTop) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& back = Panel("back", Root(canvas), {0, 0}, {400, 400});
    Panel("front", Root(canvas), {100, 0}, {400, 400});
    RectTransform& label = RectTransform::Create("label", &back);
    label.SetSizeDelta({100, 100});
    label.gameObject().AddComponent<Text>();

    // Across the screen, back spans x 300 to 700, front 400 to 800 and label 450 to 550. So x =
    // 500 meets all three, 350 meets back alone and 200 meets none.
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"front", "label", "back"}));
    EXPECT_EQ(NamesAt(ScreenCenter + glm::vec2(-150, 0)), (Names{"back"}));
    EXPECT_EQ(NamesAt(ScreenCenter + glm::vec2(-300, 0)), Names{});

    // The label moves with its parent, so both end up above front.
    back.transform().SetAsLastSibling();
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"label", "back", "front"}));
}

TEST_F(UiRaycast, CanvasesWithAHigherSortOrderAreOnTop) {
    Canvas& popups = MakeCanvas("popups", 5);
    Canvas& hud = MakeCanvas("hud", 0);
    Panel("popup", Root(popups), {0, 0}, {200, 200});
    Panel("hud panel", Root(hud), {0, 0}, {200, 200});
    // With equal sort orders the canvas made later is on top.
    Canvas& equal = MakeCanvas("also hud", 0);
    Panel("later hud panel", Root(equal), {0, 0}, {200, 200});

    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"popup", "later hud panel", "hud panel"}));
    hud.SetSortOrder(10);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"hud panel", "popup", "later hud panel"}));
    popups.gameObject().SetActive(false);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"hud panel", "later hud panel"}));
}

TEST_F(UiRaycast, GroupsThatStopBlockingInactiveObjectsAndNonTargetsAreSkipped) {
    Canvas& canvas = MakeCanvas("canvas");
    Panel("under", Root(canvas), {0, 0}, {600, 600});
    RectTransform& fading = Panel("fading", Root(canvas), {0, 0}, {400, 400});
    CanvasGroup& group = fading.gameObject().AddComponent<CanvasGroup>();
    Panel("fading child", fading, {0, 0}, {200, 200});
    RectTransform& own = Panel("own group", fading, {0, 0}, {100, 100});
    CanvasGroup& ownGroup = own.gameObject().AddComponent<CanvasGroup>();
    // All four boxes share one centre, so each change below shows as a name that leaves or
    // returns.
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"own group", "fading child", "fading", "under"}));

    // The outer group also silences "own group", whose own CanvasGroup still blocks.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"under"}));
    // Ignoring its parents cuts the outer group out of the answer for this box only; "fading
    // child" stays silent.
    ownGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"own group", "under"}));
    // A disabled group counts as absent, so its earlier refusal to block no longer applies.
    group.SetEnabled(false);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"own group", "fading child", "fading", "under"}));

    // Unlike a group, this flag affects the one image and leaves the children hittable.
    fading.gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"own group", "fading child", "under"}));
    fading.gameObject().SetActive(false);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"under"}));
    // As the last sibling this panel would be topmost, but layer 0 keeps it out of the hits.
    Panel("not ui", Root(canvas), {0, 0}, {100, 100}).gameObject().SetLayer(0);
    EXPECT_EQ(NamesAt(ScreenCenter), (Names{"under"}));
}

TEST_F(UiRaycast, MasksKeepPointsOffTheirChildrenOutsideAndInverseMasksInsideTheHole) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& window = Panel("window", Root(canvas), {0, 0}, {200, 200});
    window.gameObject().AddComponent<Mask>();
    Panel("list", window, {0, 0}, {200, 800});
    RectTransform& hole = Box("hole", Root(canvas), {0, 500}, {300, 300});
    hole.gameObject().AddComponent<InverseMask>();
    // The offset of -500 undoes the hole's +500, so the cover is centred on the screen and fills
    // it.
    Panel("cover", hole, {0, -500}, {1000, 2000});

    struct Case {
        glm::vec2 offset;
        Names top;
    };
    // Relative to the centre, the window reaches 100 up and the list 400. At 300 the point is on
    // the list, but the window's mask rejects it.
    const Case cases[] = {
        {{0, 0}, {"cover", "list", "window"}}, // inside the window
        {{0, 300}, {"cover"}},                 // on the list but outside the window
        {{0, 500}, {}},                        // inside the cover's hole
        {{0, 340}, {"cover"}},                 // just below the hole (350..650)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at centre + " << c.offset.y);
        EXPECT_EQ(NamesAt(ScreenCenter + c.offset), c.top);
    }
    // Asked all at once, each point meets the masks on its own, in batches of 64 and beyond.
    std::vector<glm::vec2> points;
    // Seventy points spill six into a second batch. Point 66 falls on case 2, the hole, so that
    // batch too holds both covered and uncovered points.
    for (std::size_t i = 0; i < 70; ++i) {
        points.push_back(ScreenCenter + cases[i % std::size(cases)].offset);
    }
    std::vector<bool> covered;
    events.UiCovered(points, covered);
    ASSERT_EQ(covered.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(covered[i], !cases[i % std::size(cases)].top.empty()) << "point " << i;
    }
    // Without the mask the list is hit at 300 again; the window itself still ends at 100.
    window.gameObject().GetComponent<Mask>()->SetEnabled(false);
    EXPECT_EQ(NamesAt(ScreenCenter + glm::vec2(0, 300)), (Names{"cover", "list"}));
}

TEST_F(UiRaycast, GroupQueriesCombineTheAncestorsUpToOneThatIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& screen = Box("screen", Root(canvas), {0, 0}, {100, 100});
    RectTransform& panel = Box("panel", screen, {0, 0}, {100, 100});
    RectTransform& leaf = Box("leaf", panel, {0, 0}, {100, 100});
    CanvasGroup& top = screen.gameObject().AddComponent<CanvasGroup>();
    CanvasGroup& middle = panel.gameObject().AddComponent<CanvasGroup>();
    top.SetAlpha(0.5f);
    middle.SetAlpha(0.5f);
    top.SetInteractable(false);
    // The leaf has no group of its own: its alpha is the product 0.5 * 0.5, and one ancestor that
    // is not interactable is enough to refuse.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(leaf.gameObject()), 0.25f);
    EXPECT_FALSE(CanvasGroup::InteractableInHierarchy(leaf.gameObject()));
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsInHierarchy(leaf.gameObject()));

    middle.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(leaf.gameObject()), 0.5f);
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(leaf.gameObject()));
    // Disabling the middle group also drops its ignore flag, so the search reaches the top group
    // again. Alpha is 0.5 either way, once from each group; only the interactable answer shows
    // which one was read.
    middle.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(leaf.gameObject()), 0.5f);
    EXPECT_FALSE(CanvasGroup::InteractableInHierarchy(leaf.gameObject()));
}

} // namespace
} // namespace clawline::engine
