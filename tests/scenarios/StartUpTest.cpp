// A run starts on the loading screen, waits there for the publisher SDK, and goes straight into the selected
// level through the screen between scenes.
#include "LoadingRun.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Slider.hpp"
#include "game/gamecycle/GameLoadingManager.hpp"
#include "game/gamecycle/TarqTestGameLoadingController.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/ProgressIndicator.hpp"
#include "game/ui/ScreenParameters.hpp"

namespace clawline::game {
namespace {

// The loading timer's value after `seconds`: 0 to 1 over four seconds on the tweens' default curve.
float TimerAt(double seconds) {
    // The cap matters once the time has run out: at 6 s of 4, x would be 1.5 and the curve would
    // fall back to 0.75 instead of staying at 1.
    const double x = std::min(seconds / TarqGameLoadingController::SdkInitializationWaitTime, 1.0);
    // The curve starts fast and eases out: 1 s gives x = 0.25 and 0.4375, and 1.5 s gives x =
    // 0.375 and about 0.609.
    return static_cast<float>(1.0 - (1.0 - x) * (1.0 - x));
}

class StartUp : public LoadingRun {
protected:
    static float Bar() {
        // The bar is also read after the loading overlay has closed, so the lookup must still find
        // it then.
        return engine::FindGameObject("ProgressBar", true)->GetComponent<engine::Slider>()->Value();
    }
};

TEST_F(StartUp, TheLoadingBarFollowsTheTimerUntilTheSdkHasStartedAndThenTheSelectedLevelIsPlayed) {
    // One SDK starts while the timer is still running, the other two seconds after the timer has
    // filled the bar.
    const struct {
        float sdkDelay;
        float barWhenTheSdkHasStarted;
    } cases[] = {{1.5f, TimerAt(1.5)}, {6.f, 1.f}};
    constexpr double Frame = 1.0 / 60.0;
    for (const auto& run : cases) {
        SCOPED_TRACE(run.sdkDelay);
        Boot("MainMenu", run.sdkDelay);
        ASSERT_EQ(OverlayKey(), "GameLoadingOverlay") << "the first screen is up before the first frame";
        struct Opening {
            std::string key;
            double time;
        };
        // Both lists are filled from after Boot on. The loading overlay is already up by then, so
        // the first opening they should hold is that of InterSceneOverlay.
        std::vector<Opening> opened, closed;
        // The subscriptions are declared after the variables they write to and inside the loop, so
        // they are gone before those variables and before the next Boot replaces the engine.
        const engine::Subscription onOpened = Ui().OverlayOpened.Subscribe([&](TarqOverlayBase& overlay) {
            opened.push_back({overlay.ContextKey(), Now()});
        });
        const engine::Subscription onClosed = Ui().OverlayClosed.Subscribe([&](TarqOverlayBase& overlay) {
            closed.push_back({overlay.ContextKey(), Now()});
        });
        // Stays below any clock time until the scene changes, so a change that never comes fails
        // the ASSERT_GT below.
        double sceneChangedAt = -1.0;
        const engine::Subscription onSceneChanged =
            CustomSceneManager::SceneChanged().Subscribe([&] { sceneChangedAt = Now(); });

        TickSeconds(1.0);
        EXPECT_NEAR(Bar(), TimerAt(1.0), 0.02);
        // The condition is tested before each tick, so this stops on the very frame of the closing
        // and the bar is read at that moment. Running out of time is silent here; the size check
        // after it catches that.
        TickUntil([&] { return !closed.empty(); });
        const float barAtClose = Bar();
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].key, "GameLoadingOverlay");
        EXPECT_NEAR(closed[0].time, run.sdkDelay, 2 * Frame) << "the loading screen waits for the SDK";
        EXPECT_NEAR(barAtClose, run.barWhenTheSdkHasStarted, 0.02);
        TarqGameLoadingController& controller = *GameLoadingManager::GameLoadingController();
        EXPECT_TRUE(controller.IsInitialized());
        // Counting starts only now, after the loading screen has closed. The 1.5 s case is the
        // telling one, as its timer would otherwise have 2.5 s left to run; in the 6 s case it has
        // already reached its end.
        int timerSteps = 0;
        const engine::Subscription onTimer =
            controller.InitializationPercentageUpdated.Subscribe([&](float) { ++timerSteps; });
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].key, "InterSceneOverlay");
        // Exact equality works because both times are read from the clock within one frame.
        EXPECT_EQ(opened[0].time, closed[0].time) << "the screen between scenes takes over at once";

        // The bar glides towards the timer's value, so it gets its full fill time before the
        // settled value is taken for the strict comparison further down.
        TickSeconds(ProgressIndicator::FillTime);
        const float barSettled = Bar(); // the bar's last glide has ended
        EXPECT_NEAR(barSettled, run.barWhenTheSdkHasStarted, 0.02);
        TickUntil([&] { return closed.size() == 2; });
        ASSERT_EQ(closed.size(), 2u);
        EXPECT_EQ(closed[1].key, "InterSceneOverlay");
        EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "Gameplay");
        ASSERT_GT(sceneChangedAt, opened[0].time);
        EXPECT_LT(sceneChangedAt - opened[0].time, 0.3) << "the switch itself is quick";
        // Up for a second after it opened, then its 0.3 s fade.
        EXPECT_NEAR(closed[1].time - opened[0].time, 1.3, 2 * Frame);
        EXPECT_NEAR(Bar(), barSettled, 1e-6) << "the bar stays where the timer stopped";
        EXPECT_EQ(timerSteps, 0) << "the SDK's start stopped the timer";

        TickSeconds(0.3);
        EXPECT_EQ(PanelKey(), "InGamePanel");
        EXPECT_EQ(Panel("InGamePanel").opened, 1);
        EXPECT_EQ(Panel("MainMenuPanel").opened, 0) << "start-up skips the main menu";
        EXPECT_TRUE(ZumaSystemManager::Instance()->IsInStartedState());
        // Each case has its own engine and so its own outbox, which is why the count is one in
        // both.
        EXPECT_EQ(StartReports(), 1);
        EXPECT_EQ(OverlayKey(), "");
    }
}

TEST_F(StartUp, TheLoadingDotsBounceOnTheWordsLineAndNoHigherThanTheWord) {
    // The long delay keeps the loading screen up for the whole measurement, which ends about 2.2 s
    // after the boot.
    Boot("MainMenu", 6.f);
    TickSeconds(0.2);
    engine::GameObject* row = engine::FindGameObject("LoadingDots");
    engine::GameObject* word = engine::FindGameObject("LoadingText");
    ASSERT_TRUE(row && word);
    const engine::Rectangle text = word->GetComponent<engine::RectTransform>()->WorldRect();
    const float fontSize = text.size.y / 1.4f; // the word's rect is 1.4 lines high
    // With y pointing up, a rect 140 high gives a font size of 100, a baseline 35 below the centre
    // and a limit for the dots 80 above that baseline.
    const float baseline = text.Center().y - 0.35f * fontSize;
    // Start values beyond any screen position, so the first dot measured replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) { // more than one bounce of every dot
        for (engine::Transform* dot : row->GetTransform().Children()) {
            const engine::Rectangle rect =
                dot->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
            EXPECT_NEAR(rect.size.x, rect.size.y, 0.5f) << "the dots stay round";
            lowest = std::min(lowest, rect.Min().y);
            highest = std::max(highest, rect.Max().y);
        }
        Tick();
    }
    // The lowest point is taken over all dots and frames, so a single dot dipping more than 2
    // below the line fails this.
    EXPECT_NEAR(lowest, baseline, 2.f) << "each dot comes down onto the word's baseline";
    EXPECT_LT(highest, baseline + fontSize * 0.8f) << "and bounces no higher than the word";
}

TEST_F(StartUp, ARunStartedInTheGameplaySceneShowsNoLoadingScreen) {
    Boot("Gameplay");
    EXPECT_EQ(OverlayKey(), "");
    // The SDK starts after the default 1.5 s, so this looks a full second past that moment.
    TickSeconds(2.5);
    EXPECT_EQ(OverlayKey(), "") << "nothing is loaded when the SDK has started";
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "Gameplay");
}

TEST_F(StartUp, TheTestControllerLogsBothLinesAndCompletesAsSoonAsTheLoadingScreenHasOpened) {
    // This scene starts with no overlay open, so the journal holds only what the test itself
    // opens.
    Boot("Gameplay");
    std::vector<std::string> journal;
    const engine::Subscription onOpened = Ui().OverlayOpened.Subscribe(
        [&](TarqOverlayBase& overlay) { journal.push_back("opened " + overlay.ContextKey()); });
    const engine::Subscription onClosed = Ui().OverlayClosed.Subscribe(
        [&](TarqOverlayBase& overlay) { journal.push_back("closed " + overlay.ContextKey()); });
    // The test keeps its own share of the controller, so it can still be asked after the overlay
    // has closed.
    const auto controller = std::make_shared<TarqTestGameLoadingController>();
    // There is no tick between this call and the check of the journal: opening, completion and
    // closing must all happen inside the call, in that order.
    Ui().OpenOverlayWithParameters(std::make_shared<GameLoadingOverlayParams>(
        controller, [&] { journal.push_back("loading completed"); }));

    EXPECT_EQ(journal, (std::vector<std::string>{"opened GameLoadingOverlay", "loading completed",
                                                 "closed GameLoadingOverlay"}));
    EXPECT_TRUE(controller->IsInitialized());
    std::vector<std::string> lines;
    for (const engine::LogLine& line : engine::Log::Recent()) {
        // The prefix drops the other lines logged since Boot cleared the log. The comparison then
        // demands exactly one line of each kind, in order, so a second initialization would fail
        // it.
        if (line.text.starts_with("Game loading controller")) {
            lines.push_back(line.text);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Game loading controller initializing.",
                                               "Game loading controller initialized."}));
}

} // namespace
} // namespace clawline::game
