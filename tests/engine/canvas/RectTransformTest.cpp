#include "engine/canvas/CanvasFixture.hpp"
#include "engine/canvas/CanvasScaler.hpp"

#include <glm/gtc/quaternion.hpp>

namespace clawline::engine {
namespace {

using RectLayout = CanvasFixture;

void ExpectRect(const Rectangle& actual, const Rectangle& expected) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3f);
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

TEST_F(RectLayout, ScreenRectsFollowAnchorsPivotsAndTheCanvasScale) {
    struct Case {
        const char* name;
        float scaleFactor; // the scaler's reference width is the screen width over this
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rectangle screen;
    };
    const Case cases[] = {
        // A stretched panel with margins: 10 left, 20 bottom, 30 right, 40 top.
        {"stretch", 1.f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {{10, 20}, {960, 1940}}},
        // The same margins are canvas units, so a canvas scaled by 2 doubles them on screen.
        {"stretch scaled",
         2.f,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, -10},
         {-40, -60},
         {{20, 40}, {920, 1880}}},
        // A badge in the top right corner, 10 in from both edges.
        {"top right", 1.f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{890, 1940}, {100, 50}}},
        {"top right scaled", 0.5f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{945, 1970}, {50, 25}}},
        // A bar stretched across the bottom, 120 high.
        {"bottom bar", 1.f, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {{0, 0}, {1000, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas(c.name);
        CanvasScaler& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1000.f / c.scaleFactor, 2000.f / c.scaleFactor});
        RectTransform& rect = RectTransform::Create("rect", &Root(canvas));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.WorldRect(), c.screen);
    }
}

TEST_F(RectLayout, OffsetsOfAStretchedChildNestInsideItsParent) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = Box("panel", Root(canvas), {100, 0}, {400, 600});
    RectTransform& inner = RectTransform::Create("inner", &panel);
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(inner.Rect(), (Rectangle{{-180, -270}, {360, 540}}));
    // The panel's lower left corner is at (400, 700) on screen.
    ExpectRect(inner.WorldRect(), {{410, 720}, {360, 540}});
    EXPECT_EQ(inner.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(inner.OffsetMax(), glm::vec2(-30, -40));
}

TEST_F(RectLayout, ContainsScreenPointHonoursScaleAndRotationAboutThePivot) {
    struct Case {
        const char* name;
        glm::vec2 pivot;
        float scale;
        float degrees;
        glm::vec2 offset; // from the pivot, in screen pixels
        bool inside;
    };
    const Case cases[] = {
        {"plain, inside", {0.5f, 0.5f}, 1.f, 0.f, {90, 40}, true},
        {"plain, above", {0.5f, 0.5f}, 1.f, 0.f, {0, 60}, false},
        {"turned a quarter: tall now", {0.5f, 0.5f}, 1.f, 90.f, {0, 90}, true},
        {"turned a quarter: narrow now", {0.5f, 0.5f}, 1.f, 90.f, {90, 0}, false},
        {"doubled about the corner", {0, 0}, 2.f, 0.f, {350, 150}, true},
        {"doubled, left of the corner", {0, 0}, 2.f, 0.f, {-10, 10}, false},
        {"unscaled corner pivot", {0, 0}, 1.f, 0.f, {350, 150}, false},
        {"scaled flat", {0.5f, 0.5f}, 0.f, 0.f, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas("canvas");
        RectTransform& button = Box("button", Root(canvas), {0, 0}, {200, 100});
        button.SetPivot(c.pivot);
        button.transform().SetLocalScale({c.scale, c.scale, 1.f});
        button.transform().SetLocalEulerAngles({0.f, 0.f, c.degrees});
        EXPECT_EQ(button.ContainsScreenPoint(ScreenCenter + c.offset), c.inside);
    }
}

TEST_F(RectLayout, ATweenedTransformIsAdoptedAndAnchorsHoldWhenTheScreenChanges) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& banner = RectTransform::Create("banner", &Root(canvas));
    banner.SetAnchors({0.5f, 1}, {0.5f, 1});
    banner.SetPivot({0.5f, 1});
    banner.SetSizeDelta({300, 100});
    banner.SetAnchoredPosition({0, -50});
    EXPECT_EQ(banner.transform().Position(), glm::vec3(500, 1950, 0));

    // Something slides the banner by moving its Transform.
    banner.transform().SetLocalPosition(banner.transform().LocalPosition() + glm::vec3(0, -100, 0));
    EXPECT_EQ(banner.AnchoredPosition(), glm::vec2(0, -150));

    // On a shorter screen it stays 150 below the top edge.
    engine.GetInput().SetScreenSize({1000, 1500});
    Tick();
    EXPECT_EQ(banner.transform().Position(), glm::vec3(500, 1350, 0));
    ExpectRect(banner.WorldRect(), {{350, 1250}, {300, 100}});

    // Setting the anchored position after a direct move puts it where it is told.
    banner.transform().SetLocalPosition({0, 0, 0});
    banner.SetAnchoredPosition({0, -10});
    EXPECT_EQ(banner.AnchoredPosition(), glm::vec2(0, -10));
    EXPECT_EQ(banner.transform().Position(), glm::vec3(500, 1490, 0));
}

TEST_F(RectLayout, ChildrenFollowAResizedParentAShownBranchAndANewParentByTheNextFrame) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& frame = Box("frame", Root(canvas), {0, 0}, {400, 400});
    RectTransform& corner = Box("corner", frame, {0, 0}, {10, 10});
    corner.SetAnchors({1, 1}, {1, 1});
    Tick();
    EXPECT_EQ(corner.transform().Position(), glm::vec3(700, 1200, 0));

    // Only the frame is told; its child moves with the frame's corner in the same frame.
    frame.SetSizeDelta({200, 200});
    Tick();
    EXPECT_EQ(corner.transform().Position(), glm::vec3(600, 1100, 0));

    // Changed while hidden, laid out when shown.
    frame.gameObject().SetActive(false);
    frame.SetSizeDelta({600, 600});
    Tick();
    frame.gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(corner.transform().Position(), glm::vec3(800, 1300, 0));

    // Moved under a smaller box without keeping its place, it takes that box's corner.
    RectTransform& small = Box("small", Root(canvas), {0, 0}, {100, 100});
    corner.transform().SetParent(&small.transform(), false);
    Tick();
    EXPECT_EQ(corner.transform().Position(), glm::vec3(550, 1050, 0));
}

TEST_F(RectLayout, ReparentingKeepsTheScreenPlaceOrTheAnchoredPositionAsAsked) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& left = Box("left", Root(canvas), {-200, 0}, {300, 300});
    RectTransform& right = Box("right", Root(canvas), {200, 0}, {300, 300});
    RectTransform& icon = Box("icon", left, {10, 10}, {50, 50});
    icon.transform().SetParent(&right.transform(), true);
    EXPECT_EQ(icon.AnchoredPosition(), glm::vec2(-390, 10));
    ExpectRect(icon.WorldRect(), {{285, 985}, {50, 50}});
    icon.transform().SetParent(&left.transform(), false);
    // Local values stay, so the rect transform places it by its anchored position in the new parent.
    EXPECT_EQ(icon.AnchoredPosition(), glm::vec2(-390, 10));
    ExpectRect(icon.WorldRect(), {{-115, 985}, {50, 50}});
}

// A branch of the level route's shape: a box, a stretched child with margins, a corner dot in it and a
// hidden dot; the box is resized after its children are made, as the route is.
struct HeldBranch {
    RectTransform* box;
    RectTransform* inset;
    RectTransform* dot;
    RectTransform* hidden;
};

HeldBranch BuildBranch(RectTransform& parent, glm::vec2 offset) {
    HeldBranch branch{};
    branch.box = &RectTransform::Create("box", &parent);
    branch.box->SetSizeDelta({300, 300});
    branch.box->SetAnchoredPosition(offset);
    branch.inset = &RectTransform::Create("inset", branch.box);
    branch.inset->SetAnchors({0, 0}, {1, 1});
    branch.inset->SetOffsets({10, 20}, {-30, -40});
    branch.dot = &RectTransform::Create("dot", branch.inset);
    branch.dot->SetAnchors({1, 1}, {1, 1});
    branch.dot->SetPivot({1, 1});
    branch.dot->SetSizeDelta({12, 12});
    branch.dot->SetAnchoredPosition({-5, -5});
    branch.hidden = &RectTransform::Create("hidden", branch.inset);
    branch.hidden->gameObject().SetActive(false);
    branch.hidden->SetAnchors({0, 0}, {0, 0});
    branch.hidden->SetAnchoredPosition({7, 9});
    branch.box->SetSizeDelta({500, 260});
    return branch;
}

TEST_F(RectLayout, ABranchBuiltUnderALayoutHoldIsPlacedWhenTheHoldEndsAsTheSettersWouldHavePlacedIt) {
    Canvas& canvas = MakeCanvas("canvas");
    const HeldBranch direct = BuildBranch(Root(canvas), {-200, 100});
    HeldBranch held{};
    {
        const RectTransform::LayoutHold hold;
        const RectTransform::LayoutHold nested; // only the outer hold's end lays out
        held = BuildBranch(Root(canvas), {-200, 100});
        EXPECT_EQ(held.dot->transform().LocalPosition(), glm::vec3(0)) << "laid out before the hold ended";
    }
    for (const auto& [a, b] :
         {std::pair{direct.box, held.box}, {direct.inset, held.inset}, {direct.dot, held.dot}}) {
        SCOPED_TRACE(a->gameObject().Name());
        EXPECT_EQ(b->transform().Position(), a->transform().Position());
    }
    // The hidden dot is placed when it is shown, like any hidden branch.
    direct.hidden->gameObject().SetActive(true);
    held.hidden->gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(held.hidden->transform().Position(), direct.hidden->transform().Position());
    EXPECT_EQ(held.hidden->transform().Position(),
              glm::vec3(500 - 200 - 250 + 10 + 7, 1000 + 100 - 130 + 20 + 9, 0));
}

} // namespace
} // namespace clawline::engine
