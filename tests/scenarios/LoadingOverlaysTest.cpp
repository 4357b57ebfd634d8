// The screens that cover a change of state: the screen between scenes (its minimum time, the return to the
// main menu) and the cut-out that hides a level restart.
#include "LoadingRun.hpp"

#include "game/gamecycle/TarqGameController.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/screens/InterSceneOverlay.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TransitionManager.hpp"

namespace clawline::game {
namespace {

// Events are noticed on ticks, so a measured time can be a frame late; tolerances of 1.5 frames
// allow for that and for rounding.
constexpr double Frame = 1.0 / 60.0;

// Lets the overlays run against the real scene flow and compares what was noted at the moment of
// an event, since the state may have moved on by the time a test body looks.
class LoadingOverlays : public LoadingRun {
protected:
    // Boots into the gameplay scene and starts its level, as the screens between find it.
    void PlayALevel() {
        Boot("Gameplay");
        LevelManager::Instance()->StartLevel();
        TickSeconds(0.5);
    }
};

TEST_F(LoadingOverlays, TheScreenBetweenScenesStaysASecondAfterOpeningOrUntilTheSwitchHasFinished) {
    // The screen closes at the later of two times: a switch done after 0.25 s still waits for the
    // minimum, while one done after 3 s closes it at 3 s.
    const struct {
        double switchSeconds;
        double closesAfter;
    } cases[] = {{0.25, InterSceneOverlay::MinimumLoadingTime}, {3.0, 3.0}};
    for (const auto& switchCase : cases) {
        SCOPED_TRACE(switchCase.switchSeconds);
        Boot("Gameplay");
        const double openedAt = Now();
        double closeStartedAt = -1.0, followUpAt = -1.0;
        bool slotFreeAtFollowUp = false;
        // The first callback would normally change the scene. It is empty here so that the test
        // itself decides when the switch has finished.
        Ui().OpenOverlayWithParameters(std::make_shared<InterSceneOverlayParameters>(
            [] {},
            [&] {
                followUpAt = Now();
                slotFreeAtFollowUp = Ui().CurrentOverlay() == nullptr;
            }));
        ASSERT_EQ(OverlayKey(), "InterSceneOverlay");
        const engine::Subscription onCloseStarted =
            Ui().CurrentOverlay()->CloseStarted.Subscribe([&] { closeStartedAt = Now(); });
        // Half a frame less keeps rounding from costing an extra tick: 0.25 s is reached on the
        // 15th frame, as 14 frames give 0.233 s and the limit is 0.242 s.
        TickUntil([&] { return Now() - openedAt >= switchCase.switchSeconds - Frame / 2; });
        // Still the initial -1. In the 3 s case the minimum has long passed, so time alone does
        // not close the screen.
        EXPECT_LT(closeStartedAt, 0.0) << "nothing closes before the switch has finished";
        // Stands for the end of the scene change that the empty callback did not make.
        CustomSceneManager::SceneChanged().Raise();
        TickUntil([&] { return followUpAt >= 0.0; });
        EXPECT_NEAR(closeStartedAt - openedAt, switchCase.closesAfter, 1.5 * Frame);
        EXPECT_NEAR(followUpAt - closeStartedAt, 0.3, 1.5 * Frame) << "the follow-up waits for the fade";
        EXPECT_TRUE(slotFreeAtFollowUp);
    }
}

TEST_F(LoadingOverlays, ReturningToTheMainMenuClosesTheLevelsPanelBehindTheScreenAndCountsNothing) {
    PlayALevel();
    ASSERT_EQ(PanelKey(), "InGamePanel");
    int completions = 0, endings = 0;
    const engine::Subscription onCompleted =
        LevelManager::Instance()->LevelBehaviour()->Completed.Subscribe([&](bool) { ++completions; });
    const engine::Subscription onEnded = TarqGameController::Instance()->LevelEnded.Subscribe(
        [&](TarqLevelBehaviourBase*, bool) { ++endings; });
    // A starting text no overlay key matches, so a panel that did not close cannot pass for one
    // closed with no overlay up.
    std::string overlayWhenThePanelClosed = "(not closed)";
    // The overlay has to be read while the panel closes, because it is gone again when the wait
    // below ends.
    const engine::Subscription onPanelClosed = Ui().PanelClosed.Subscribe([&](TarqPanelBase& panel) {
        if (panel.ContextKey() == "InGamePanel") {
            overlayWhenThePanelClosed = OverlayKey();
        }
    });

    Ui().OpenOverlayWithParameters(std::make_shared<InterSceneOverlayParameters>(
        [] { CustomSceneManager::LoadMainMenuScene(); }, nullptr));
    TickUntil([&] { return OverlayKey().empty(); });

    EXPECT_EQ(overlayWhenThePanelClosed, "InterSceneOverlay");
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
    EXPECT_EQ(PanelKey(), "MainMenuPanel");
    // Longer than the second between a completion and its announcement, so a late ending would
    // show up in the counts.
    TickSeconds(1.5);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(endings, 0);
    EXPECT_EQ(engine->GetPublisherSdk().Outbox().size(), 1u) << "only the start was reported";
    EXPECT_FALSE(engine->Preferences().HasKey(TarqPlayerDataManager::CurrentLevelKey));
    EXPECT_EQ(PlayerDataController::Instance()->GetPassedLevelCount(), 0);
}

TEST_F(LoadingOverlays, ASecondWayHomeWhileTheFirstIsUnderWayChangesTheSceneOnlyOnce) {
    // A second press of the way home comes while the screen between scenes opens, while the
    // switch runs, or once the menu is there and the screen is still up: the menu is loaded once, the
    // screen closes and the menu's panel stays open.
    for (const double secondAfter : {0.0, 0.1, 0.5, 1.05}) {
        SCOPED_TRACE(secondAfter);
        PlayALevel();
        int changes = 0;
        const engine::Subscription onChanged =
            CustomSceneManager::SceneChanged().Subscribe([&] { ++changes; });
        const auto goHome = [] {
            CustomSceneManager::RequestChange([] { CustomSceneManager::LoadMainMenuScene(); }, nullptr);
        };
        goHome();
        TickSeconds(secondAfter);
        goHome();
        // Leaves time for a second change to run its whole course, if one had been queued.
        TickSeconds(4.0);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(OverlayKey(), "");
        EXPECT_EQ(PanelKey(), "MainMenuPanel");
        // A menu loaded twice, or a level scene left behind, would make this more than one.
        EXPECT_EQ(engine->Scenes().LoadedScenes().size(), 1u);
        EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
        EXPECT_FALSE(CustomSceneManager::IsChangingScene());
    }
}

TEST_F(LoadingOverlays, TheLoadsProgressRisesToOneAndStaysThereOnceTheLoadHasGone) {
    PlayALevel();
    CustomSceneManager::LoadMainMenuScene();
    // The first reading is taken before any tick, the next three after one tick apiece, and the
    // last once another load exists.
    std::vector<float> readings{CustomSceneManager::SceneLoadProgress()};
    for (int frame = 0; frame < 3; ++frame) {
        Tick();
        readings.push_back(CustomSceneManager::SceneLoadProgress());
    }
    ASSERT_TRUE(CustomSceneManager::IsChangingScene()) << "the old scene is still being unloaded";
    // An operation that takes the finished load's place in the engine is not read as the load.
    const engine::AsyncOperation& other =
        engine->Scenes().LoadSceneAsync("MainMenu", engine::LoadSceneMode::Additive);
    // The new load stands at 0, so a reading of 1 shows that the finished load's progress is kept
    // and not taken from whatever runs now.
    readings.push_back(CustomSceneManager::SceneLoadProgress());
    EXPECT_EQ(other.Progress(), 0.f);
    EXPECT_EQ(readings, (std::vector<float>{0.f, 0.5f, 1.f, 1.f, 1.f}));
}

TEST_F(LoadingOverlays, ALevelReloadClosesTheCutOutRestartsOpensItAgainAndThenStartsTheLevel) {
    PlayALevel();
    LevelManager::Instance()->LevelBehaviour()->CompleteLevel(true, "");
    TickUntil([&] { return Panel("VictoryPanel").opened == 1; });
    ASSERT_EQ(PanelKey(), "VictoryPanel");
    // A reference that turns empty when its object is destroyed, so it can tell later whether the
    // scene was really rebuilt.
    const engine::Ref<LevelManager> levelsBefore = LevelManager::Instance();
    // Still read after the reload, so the hole must not belong to the gameplay scene that is made
    // anew.
    const engine::RectTransform& hole =
        *engine::FindGameObject("Hole", true)->GetComponent<engine::RectTransform>();
    const float full = TransitionManager::MaxSize();
    // 1920 * 1.25 = 2400, the width at which the hole counts as fully open.
    EXPECT_FLOAT_EQ(full, 1920.f * 1.25f);

    std::vector<std::string> journal;
    double restartedAt = -1.0, startedAt = -1.0;
    float holeAtRestart = -1.f, holeAtStart = -1.f;
    // Time and hole width are copied inside the handlers, because the hole goes on changing
    // between the two events.
    const engine::Subscription onRestarted = CustomSceneManager::RestartSceneCompleted().Subscribe([&] {
        journal.push_back("restarted");
        restartedAt = Now();
        holeAtRestart = hole.SizeDelta().x;
    });
    const engine::Subscription onStarted =
        TarqGameController::Instance()->LevelStarted.Subscribe([&](TarqLevelBehaviourBase&) {
            journal.push_back("level started");
            startedAt = Now();
            holeAtStart = hole.SizeDelta().x;
        });
    const engine::Subscription onClosed = Ui().OverlayClosed.Subscribe(
        [&](TarqOverlayBase& overlay) { journal.push_back("closed " + overlay.ContextKey()); });

    const double openedAt = Now();
    Ui().TryToOpenOverlay("LoadCurrentLevelOverlay", nullptr);
    EXPECT_FLOAT_EQ(hole.SizeDelta().x, full);
    TickSeconds(0.25);
    // Half of the 0.5 s closing has passed, so about 1200 of 2400 is left, give or take 48.
    EXPECT_NEAR(hole.SizeDelta().x, full / 2.f, full * 0.02f) << "the hole shrinks evenly";
    EXPECT_EQ(levelsBefore.Get(), LevelManager::Instance()) << "the scene stays until the screen is black";
    TickUntil([&] { return OverlayKey().empty(); });

    // The overlay closes last, so it still holds its slot while the level starts.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"restarted", "level started", "closed LoadCurrentLevelOverlay"}));
    EXPECT_GE(restartedAt - openedAt, 0.5 - Frame / 2);
    // The five extra frames, about 0.083 s, leave room for the scene to be unloaded and loaded
    // again.
    EXPECT_LT(restartedAt - openedAt, 0.5 + 5 * Frame) << "the restart follows the closed cut-out";
    EXPECT_FLOAT_EQ(holeAtRestart, 0.f);
    EXPECT_NEAR(startedAt - restartedAt, 0.5, 1.5 * Frame);
    EXPECT_FLOAT_EQ(holeAtStart, full) << "the level starts once the screen is uncovered";
    EXPECT_TRUE(levelsBefore.IsEmpty()) << "the gameplay scene was made anew";
    EXPECT_NE(LevelManager::Instance(), nullptr);
    TickSeconds(0.3);
    EXPECT_EQ(PanelKey(), "InGamePanel");
    // One opening from PlayALevel and one from the restarted level; the panel's count carries on
    // across the reload.
    EXPECT_EQ(Panel("InGamePanel").opened, 2);
    EXPECT_TRUE(ZumaSystemManager::Instance()->IsInStartedState());
    EXPECT_EQ(StartReports(), 2);
}

} // namespace
} // namespace clawline::game
