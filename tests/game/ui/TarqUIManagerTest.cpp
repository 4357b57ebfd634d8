/*
 * Drives a UI manager through its public calls, lets animations run by ticking frames, and checks
 * which panel, popup and overlay is current. Each test first boots a manager through the fixture,
 * whose callback builds the frames and fills in the pointers the test uses later. Hooks of the
 * frames write into one shared journal, so a test can compare the exact order of opening and
 * closing steps. Some tests call Open and Close on a frame directly to look at its animation
 * without the manager's queue.
 */
#include "UiFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/time/Time.hpp"

namespace clawline::game {
namespace {

using Journal = std::vector<std::string>;

// Records when the object it sits on is switched on or off, so a brief off-and-on between two
// checks still shows.
class ActivationJournal final : public engine::Component {
public:
    explicit ActivationJournal(Journal& journal) : _journal(journal) {}

protected:
    void OnEnable() override { _journal.push_back("OnEnable"); }
    void OnDisable() override { _journal.push_back("OnDisable"); }

private:
    // Held by reference, so the journal must outlive the component.
    Journal& _journal;
};

class UiManager : public UiFixture {
protected:
    // The frame pointers are null until Boot has run the callback. All frames fade by default,
    // except the main menu panel, which has no animation.
    TarqUIManager& BootWithFrames() {
        return Boot([this](engine::RectTransform& canvas) {
            inGame = &AddFrame<TarqPanelBase>(canvas, "InGamePanel", journal);
            victory = &AddFrame<TarqPanelBase>(canvas, "VictoryPanel", journal);
            menu = &AddFrame<TarqPanelBase>(canvas, "MainMenuPanel", journal, AnimationTypes::None);
            bonus = &AddFrame<TarqPopupBase>(canvas, "BonusLevelPopup", journal);
            feature = &AddFrame<TarqPopupBase>(canvas, "NewFeaturePopup", journal);
            loading = &AddFrame<TarqOverlayBase>(canvas, "InterSceneOverlay", journal);
        });
    }
    TarqPanelBase *inGame = nullptr, *victory = nullptr, *menu = nullptr;
    TarqPopupBase *bonus = nullptr, *feature = nullptr;
    TarqOverlayBase* loading = nullptr;
};

TEST_F(UiManager, StartUpHidesEveryFrameAndLogsTheMissingCrossfade) {
    // Emptied first, so the message found below can only come from this boot.
    engine::Log::ClearRecent();
    BootWithFrames();
    EXPECT_FALSE(inGame->gameObject().ActiveSelf());
    EXPECT_FALSE(loading->gameObject().ActiveSelf());
    // Popups and the overlay are not counted among the panels.
    EXPECT_EQ(manager->Panels().size(), 3u);
    EXPECT_TRUE(engine::Log::RecentContains("<color=red>There is no crossfade object on the UI Controller. "
                                            "One crossfade object is needed.</color>"));
}

TEST_F(UiManager, TheVictoryPanelWaitsForTheClosingInGamePanel) {
    BootWithFrames();
    manager->TryToOpenPanel("InGamePanel", nullptr);
    // Long enough for the opening to end, so the close below starts from a fully open panel.
    TickSeconds(0.5);
    std::vector<std::string> closedWhileCurrent;
    // The handler notes whether the panel is still current at the moment its closing is reported.
    engine::Subscription onClosed = manager->PanelClosed.Subscribe([&](TarqPanelBase& panel) {
        closedWhileCurrent.push_back(panel.ContextKey() +
                                     (manager->CurrentPanel() == &panel ? " current" : ""));
    });
    journal.clear();
    manager->CloseCurrentPanel();
    // Asked for while the first panel is still closing, so the request has to wait. After 0.1 s
    // the close is still running; after 0.3 s in all it has ended and the victory panel is
    // current, but its own fade is not over, hence no DoAfterOpening in the journal.
    manager->OpenPanelWithParameters(std::make_shared<KeyParameters>("VictoryPanel"));
    EXPECT_EQ(manager->CurrentPanel(), inGame) << "closing still counts as open";
    TickSeconds(0.1);
    EXPECT_FALSE(victory->gameObject().ActiveSelf());
    TickSeconds(0.2);
    EXPECT_EQ(manager->CurrentPanel(), victory);
    EXPECT_EQ(closedWhileCurrent, Journal{"InGamePanel current"});
    // The manager hears Closed from the base hook, so the queued panel opens before the closed panel's own
    // after-closing step.
    EXPECT_EQ(journal, (Journal{"InGamePanel.DoBeforeClosing", "VictoryPanel.ResetFrame",
                                "VictoryPanel.DoBeforeOpening", "InGamePanel.DoAfterClosing"}));
    EXPECT_FALSE(inGame->gameObject().ActiveSelf());
}

TEST_F(UiManager, ParametersNameTheFrameAndUnknownKeysAreDropped) {
    BootWithFrames();
    // The key inside the parameters wins over the name passed beside them.
    manager->TryToOpenPanel("MainMenuPanel", std::make_shared<KeyParameters>("VictoryPanel"));
    EXPECT_EQ(manager->CurrentPanel(), victory);
    manager->TryToOpenPopup("NoSuchPopup", nullptr);
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    manager->CloseCurrentOverlay(); // an empty slot: nothing happens
}

TEST_F(UiManager, PopupsQueueAndTheBlockerFollowsThem) {
    BootWithFrames();
    manager->OpenPopupWithName("BonusLevelPopup");
    manager->OpenPopupWithName("NewFeaturePopup");
    EXPECT_TRUE(blockerButton->gameObject().ActiveSelf());
    TickSeconds(0.3);
    Journal blocker;
    // The blocker is already active here, so adding the watcher gives the first OnEnable; closing
    // the first popup gives OnDisable and opening the queued one the second OnEnable.
    auto& watcher = blockerButton->gameObject().AddComponent<ActivationJournal>(blocker);
    blockerButton->Clicked.Raise(); // the background closes a popup that allows it
    TickSeconds(0.3);
    EXPECT_EQ(manager->CurrentPopup(), feature);
    EXPECT_EQ(blocker, (Journal{"OnEnable", "OnDisable", "OnEnable"}))
        << "off after the close, at once on again";
    engine::GameObject::Destroy(watcher); // it writes into this test's journal
    Tick();

    feature->SetUseBackgroundClose(false);
    blockerButton->Clicked.Raise();
    TickSeconds(0.3);
    EXPECT_EQ(manager->CurrentPopup(), feature);
}

// Each kind of frame has its own current slot, so none of the three waits for another.
TEST_F(UiManager, APanelAPopupAndAnOverlayAreOpenTogether) {
    BootWithFrames();
    manager->OpenPanelWithName("InGamePanel");
    manager->OpenPopupWithName("BonusLevelPopup");
    manager->OpenOverlayWithName("InterSceneOverlay");
    TickSeconds(0.3);
    EXPECT_EQ(manager->CurrentPanel(), inGame);
    EXPECT_EQ(manager->CurrentPopup(), bonus);
    EXPECT_EQ(manager->CurrentOverlay(), loading);
}

TEST_F(UiManager, FramesAnimateOnRealTimeAndWithoutAnimationWithinTheCall) {
    BootWithFrames();
    manager->OpenPanelWithName("MainMenuPanel");
    EXPECT_EQ(journal, (Journal{"MainMenuPanel.ResetFrame", "MainMenuPanel.DoBeforeOpening",
                                "MainMenuPanel.DoAfterOpening"}))
        << "a frame without animation has opened before Open returns";

    // With game time stopped, the fade can only finish if it runs on unscaled time.
    engine::Time::SetTimeScale(0.f);
    manager->OpenOverlayWithName("InterSceneOverlay");
    TickSeconds(0.25);
    EXPECT_FLOAT_EQ(loading->FadeGroup()->Alpha(), 1.f) << "the fade ran while the game was paused";
}

TEST_F(UiManager, SlidesStartOneScreenDiagonalAway) {
    // About 2203 for the 1080 x 1920 screen, longer than either side.
    const float diagonal = glm::length(glm::vec2(1080.f, 1920.f));
    const struct {
        AnimationTypes type;
        glm::vec2 start;
    } cases[] = {
        {AnimationTypes::SlideTop, {0.f, diagonal}},
        {AnimationTypes::SlideBottom, {0.f, -diagonal}},
        {AnimationTypes::SlideLeft, {-diagonal, 0.f}},
        {AnimationTypes::SlideRight, {diagonal, 0.f}},
    };
    TarqPanelBase* panels[4] = {};
    Boot([&](engine::RectTransform& canvas) {
        for (int i = 0; i < 4; ++i) {
            panels[i] = &AddFrame<TarqPanelBase>(canvas, "Slide" + std::to_string(i), journal, cases[i].type);
        }
    });
    for (int i = 0; i < 4; ++i) {
        // Opened directly, not through the manager, so all four can be open at once. The position
        // is read before any tick, while it is still the start of the slide.
        panels[i]->Open();
        const glm::vec2 start = panels[i]->FrameRect()->AnchoredPosition();
        EXPECT_NEAR(start.x, cases[i].start.x, 0.5f);
        EXPECT_NEAR(start.y, cases[i].start.y, 0.5f);
    }
    TickSeconds(0.25);
    EXPECT_NEAR(glm::length(panels[0]->FrameRect()->AnchoredPosition()), 0.f, 1e-3f);
}

TEST_F(UiManager, ASlideAfterTheWindowIsResizedStartsFromTheNewEdge) {
    TarqPanelBase* panel = nullptr;
    Boot([&](engine::RectTransform& canvas) {
        panel = &AddFrame<TarqPanelBase>(canvas, "Sliding", journal, AnimationTypes::SlideRight);
    });
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(600, 800)}) {
        // The distance must be worked out at each opening, not once at boot: 600 x 800 has to give
        // 1000, not the 2203 of the first round.
        engine.GetInput().SetScreenSize(screen);
        panel->Open();
        EXPECT_NEAR(panel->FrameRect()->AnchoredPosition().x, glm::length(glm::vec2(screen)), 0.5f)
            << screen.x << " x " << screen.y;
        TickSeconds(0.5);
        panel->Close();
        TickSeconds(0.5);
    }
}

TEST_F(UiManager, AShrinkingCloseStartsFromThePartlyScaledState) {
    TarqPanelBase* panel = nullptr;
    Boot([&](engine::RectTransform& canvas) {
        panel = &AddFrame<TarqPanelBase>(canvas, "Shrinking", journal, AnimationTypes::ShrinkToCenter);
    });
    panel->Open();
    // The bounds are wide because only a partly scaled state matters, not the exact easing.
    Tick(6); // half of the 0.2 s opening
    const float halfway = panel->transform().LocalScale().x;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    panel->Close();
    // After a single frame of closing the scale must be just below the halfway value: a restart
    // from full size would fail the first check, a jump to nothing the second.
    Tick(1);
    EXPECT_LT(panel->transform().LocalScale().x, halfway);
    EXPECT_GT(panel->transform().LocalScale().x, 0.2f) << "no jump back to full size first";
    TickSeconds(0.3);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

} // namespace
} // namespace clawline::game
