// The cut-out transition as authored for the level reload: the hole's full size, how it shrinks and grows,
// and who hears the end of a transition.
#include "engine/EngineFixture.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/ui/TransitionManager.hpp"

#include <string>
#include <vector>

namespace clawline::game {
namespace {

// Builds the authored overlay under a 400 by 600 canvas, finds the transition and its hole by
// object name, and journals both completion events. The subscriptions are declared after the
// journal their handlers write to, so they are destroyed before it.
class CutOut : public engine::EngineFixture {
protected:
    CutOut() {
        engine.GetInput().SetScreenSize({400, 600});
        engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        engine::RectTransform& overlays = engine::RectTransform::Create("Overlays", &canvas);
        // Stretched anchors with no extra size make this parent as large as the canvas, which the
        // black layer's expected 400 by 600 relies on.
        overlays.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        overlays.SetSizeDelta({0.f, 0.f});
        content::BuildLoadCurrentLevelOverlay(overlays);
        transition = engine::FindGameObject("LoadCurrentLevelOverlay")->GetComponent<TransitionManager>();
        hole = engine::FindGameObject("Hole")->GetComponent<engine::RectTransform>();
        transition->Initialize();
        heardIn = transition->SubscribeTransitionInCompleted([this] { journal.push_back("in"); });
        heardOut = transition->SubscribeTransitionOutCompleted([this] { journal.push_back("out"); });
    }
    float HoleSize() const { return hole->SizeDelta().x; }
    // Adding a half rounds to the nearest whole frame before the cast cuts off the fraction: 0.25
    // s gives 15 frames and 0.3 s gives 18.
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }

    TransitionManager* transition = nullptr;
    engine::RectTransform* hole = nullptr;
    std::vector<std::string> journal;
    engine::Subscription heardIn, heardOut;
};

TEST_F(CutOut, OnA400By600CanvasTheFullHoleIs750AndTheBlackLayerCoversTheCanvas) {
    EXPECT_FLOAT_EQ(TransitionManager::MaxSize(), 750.f);
    const engine::RectTransform& black =
        *engine::FindGameObject("Blackness")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(black.Size(), glm::vec2(400.f, 600.f));
    EXPECT_NE(hole->gameObject().GetComponent<engine::InverseMask>(), nullptr)
        << "the black layer is drawn only outside the hole";
}

TEST_F(CutOut, TheHoleShrinksToNothingAndGrowsBackEvenlyAndEachEndIsHeardOnce) {
    transition->PlayTransitionIn(0.5f);
    EXPECT_FLOAT_EQ(HoleSize(), 750.f);
    TickSeconds(0.25);
    // Half of 750 after 15 of 30 frames. The hole changes by 25 a frame, so a tolerance of 8 is
    // less than one frame of error.
    EXPECT_NEAR(HoleSize(), 375.f, 8.f);
    // 15 and 18 frames make 33, just past the 30 the transition needs, so its end has been reached
    // and announced.
    TickSeconds(0.3);
    EXPECT_FLOAT_EQ(HoleSize(), 0.f);
    transition->PlayTransitionOut(0.5f);
    TickSeconds(0.25);
    EXPECT_NEAR(HoleSize(), 375.f, 8.f);
    TickSeconds(0.3);
    EXPECT_FLOAT_EQ(HoleSize(), 750.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "out"}));
}

TEST_F(CutOut, ATransitionOutStartedDuringATransitionInCutsItShortUnheard) {
    transition->PlayTransitionIn(0.5f);
    TickSeconds(0.25);
    // Replaces the running transition: the hole drops from about 375 to 0 at once, and the
    // interrupted transition never announces its end, so the journal holds "out" alone.
    transition->PlayTransitionOut(0.5f);
    EXPECT_FLOAT_EQ(HoleSize(), 0.f) << "a transition out starts from no hole";
    TickSeconds(1.0);
    EXPECT_EQ(journal, std::vector<std::string>{"out"});
    EXPECT_FLOAT_EQ(HoleSize(), 750.f);
}

TEST_F(CutOut, ATransitionTellsOnlyThoseListeningWhenItStarted) {
    transition->PlayTransitionIn(0.5f);
    // Subscribed while the transition is already running, so the first run does not reach this
    // listener. The second run starts with both listeners in place and calls them in the order
    // they subscribed.
    const engine::Subscription late =
        transition->SubscribeTransitionInCompleted([this] { journal.push_back("late"); });
    TickSeconds(0.6);
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
    transition->PlayTransitionIn(0.5f);
    TickSeconds(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "in", "late"}));
}

} // namespace
} // namespace clawline::game
