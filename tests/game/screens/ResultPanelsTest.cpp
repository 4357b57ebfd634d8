// The victory and lose panels at the end of a real level: what they show, when their buttons take presses,
// and which overlay each button leads to.
#include "ResultScreensRun.hpp"

#include "engine/canvas/Text.hpp"
#include "engine/canvas/UiParticleEmitter.hpp"
#include "game/economy/Resource.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/screens/LosePanel.hpp"
#include "game/screens/VictoryPanel.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {
namespace {

// Boots a fresh game for each test. A panel is reached either by playing a level to its end or by
// asking the UI for it directly; the direct way also notes the time in `opened`, from which the
// timed checks count.
class ResultPanels : public ResultScreensRun {
protected:
    ResultPanels() { Boot(); }

    // Plays a level to its end with `passedBefore` levels passed, until the result panel has opened.
    void PlayLevelToItsEnd(int passedBefore, bool win, int boxedMoney = 0) {
        // The banner names the level after those passed: 2 passed gives "LEVEL 3", 4 passed gives
        // "LEVEL 5".
        for (int i = 0; i < passedBefore; ++i) {
            PlayerDataController::Instance()->AddPassedLevelCount();
        }
        // Given before the level starts, so a card showing the whole balance would read 537
        // instead of 37.
        PlayerDataController::Instance()->Currencies().Add(
            Resource(ResourceType::Money, 500)); // saved before
        LevelManager::Instance()->StartLevel();
        TickSeconds(0.5);
        // Added while the level runs, so it counts as this level's earnings; the default 0 leaves
        // them at nothing.
        PlayerDataController::Instance()->Currencies().Add(Resource(ResourceType::Money, boxedMoney));
        // The conditional below yields the chosen flag itself, so just one of the two is set, and
        // the game finds it on the following ticks.
        ZumaSystemManager& chain = *ZumaSystemManager::Instance();
        (win ? chain.WinConditionSatisfied : chain.ABallHasReachedTheEnd) = true;
        // An empty key is waited through too, as no panel may be current between the in-game
        // panel's closing and the result panel's opening.
        TickUntil([&] { return !CurrentPanelKey().empty() && CurrentPanelKey() != "InGamePanel"; });
    }
    void OpenVictory() {
        Ui().OpenPanelWithParameters(std::make_shared<VictoryPanelParameters>(0, 3));
        opened = engine.GetClock().time;
    }
    void OpenLose() {
        Ui().OpenPanelWithParameters(std::make_shared<LosePanelParameters>(2, ""));
        opened = engine.GetClock().time;
    }
    // Ticks until `seconds` of game time have passed since the panel was asked to open.
    void TickToSecondsAfterOpening(double seconds) {
        // The moment is absolute, not a further wait: after 1.3, asking for 1.42 ticks only about
        // 0.12 s more. The small tolerance keeps rounding in the clock from costing an extra
        // frame.
        TickUntil([&] { return engine.GetClock().time - opened >= seconds - 1e-6; });
    }
    std::string CurrentPanelKey() { return Ui().CurrentPanel() ? Ui().CurrentPanel()->ContextKey() : ""; }
    std::string TextOf(const std::string& frame, const std::string& path) {
        return Find<engine::Transform>(frame)
            .Find(path)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->GetText();
    }
    bool ShownIn(const std::string& frame, const std::string& path) {
        return Find<engine::Transform>(frame).Find(path)->gameObject().ActiveSelf();
    }

    // Game time of the opening request. A test that plays a level instead must set it before
    // calling TickToSecondsAfterOpening.
    double opened = 0.0;
};

TEST_F(ResultPanels, WinningTheThirdLevelShowsLevelThreeWithConfettiAndTheWinSound) {
    PlayLevelToItsEnd(2, true);
    ASSERT_EQ(CurrentPanelKey(), "VictoryPanel");
    EXPECT_EQ(Panel("InGamePanel")->opened, 1) << "the in-game panel had finished closing";
    EXPECT_TRUE(Find<engine::UiParticleEmitter>("Confetti").IsPlaying());
    // Long enough for the growing to end, since the scales below are compared exactly with 1.
    TickSeconds(2.0);
    EXPECT_EQ(TextOf("VictoryPanel", "Banner/Label"), "LEVEL 3");
    EXPECT_EQ(TextOf("VictoryPanel", "Card/CompletedText"), "COMPLETED!");
    EXPECT_TRUE(ShownIn("VictoryPanel", "Card/CompletedText"));
    EXPECT_TRUE(Played("LevelSuccessfulSound"));
    const glm::vec3 full(1.f);
    for (const char* grown : {"Banner", "Card", "NextButton"}) {
        EXPECT_EQ(Find<engine::Transform>("VictoryPanel").Find(grown)->LocalScale(), full) << grown;
    }
}

TEST_F(ResultPanels, TheVictoryCardCountsUpTheCoinsTheLevelEarnedOnceItHasGrownIn) {
    PlayLevelToItsEnd(0, true, 37);
    ASSERT_EQ(CurrentPanelKey(), "VictoryPanel");
    // PlayLevelToItsEnd does not note the time, so it is taken here, once the panel is seen to be
    // current.
    opened = engine.GetClock().time;
    // Drops the leading plus sign: "+37" gives 37.
    const auto shown = [&] { return std::stoi(TextOf("VictoryPanel", "Card/Reward/Amount").substr(1)); };
    EXPECT_EQ(TextOf("VictoryPanel", "Card/Reward/Amount"), "+0");
    // Two fifths into the count; an even count would stand near 15 of 37, and the loose bounds
    // below allow for easing.
    TickToSecondsAfterOpening(VictoryPanel::RewardCountStart + VictoryPanel::RewardCountSeconds * 0.4f);
    EXPECT_GT(shown(), 0);
    EXPECT_LT(shown(), 37) << "the coins count up rather than appear";
    TickToSecondsAfterOpening(VictoryPanel::RewardCountStart + VictoryPanel::RewardCountSeconds + 0.5f);
    EXPECT_EQ(TextOf("VictoryPanel", "Card/Reward/Amount"), "+37")
        << "only this level's coins, not the 500 before";
    EXPECT_EQ(Find<engine::Transform>("VictoryPanel").Find("Card/Reward")->LocalScale(), glm::vec3(1.f))
        << "the pulse at the end of the count comes back to rest";
}

TEST_F(ResultPanels, TheNextButtonTakesNoPressUntilItHasGrownIn) {
    OpenVictory();
    engine::Button& next = ButtonOf("VictoryPanel", "NextButton");
    TickToSecondsAfterOpening(1.25);
    // Without this, a click that missed a still tiny button would pass for a refused one.
    ASSERT_GT(next.transform().LocalScale().x, 0.5f) << "the button is in sight and under the pointer";
    Click(next);
    // Twice the 0.5 s closing, so a press wrongly taken would have opened the overlay by now.
    TickSeconds(1.0);
    EXPECT_TRUE(Overlay("LoadCurrentLevelOverlay").openings.empty());
    EXPECT_EQ(CurrentPanelKey(), "VictoryPanel");
    EXPECT_EQ(next.transform().LocalScale(), glm::vec3(1.f)) << "no closing began";

    Click(next);
    // Read after the release frame. The tolerance below, 2.5 / 60, is about 0.042 s, or two and a
    // half frames at 60 a second.
    const double clicked = engine.GetClock().time;
    TickSeconds(1.0);
    const auto& requests = Overlay("LoadCurrentLevelOverlay").openings;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters, nullptr);
    EXPECT_NEAR(requests[0].time - clicked, 0.5, 2.5 / 60.0) << "after the card and ribbon have shrunk";
    EXPECT_EQ(Ui().CurrentPanel(), nullptr) << "the panel closed itself";
}

TEST_F(ResultPanels, ASecondClickDuringTheClosingRestartsItAndOnlyTheLastOneGoesOn) {
    OpenVictory();
    TickToSecondsAfterOpening(1.5);
    engine::Button& next = ButtonOf("VictoryPanel", "NextButton");
    Click(next);
    TickSeconds(0.2);
    // Raised directly rather than through the pointer, so the shrinking button's size and state
    // cannot swallow the second click.
    next.Clicked.Raise(); // the player clicks again while the card shrinks
    const double again = engine.GetClock().time;
    // About 0.6 s after the first click and 0.4 s after the second: the first closing would have
    // ended at 0.5 s, while the restarted one is due at 0.7 s.
    TickSeconds(0.4);
    EXPECT_TRUE(Overlay("LoadCurrentLevelOverlay").openings.empty()) << "the first closing was dropped";
    TickSeconds(1.0);
    const auto& requests = Overlay("LoadCurrentLevelOverlay").openings;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR(requests[0].time - again, 0.5, 2.5 / 60.0);
}

TEST_F(ResultPanels, LosingShowsTheLevelAndWhyItWasLostWithTheLoseSound) {
    PlayLevelToItsEnd(4, false);
    ASSERT_EQ(CurrentPanelKey(), "LosePanel");
    TickSeconds(2.0);
    EXPECT_EQ(TextOf("LosePanel", "Banner/Label"), "LEVEL 5");
    EXPECT_TRUE(ShownIn("LosePanel", "Card/FailReasonText"));
    EXPECT_EQ(TextOf("LosePanel", "Card/FailReasonText"), "A toy reached the grinder!");
    EXPECT_TRUE(Played("LevelFailedSound"));
}

TEST_F(ResultPanels, RetryIsUsableAFifthOfASecondBeforeTheReturnButton) {
    OpenLose();
    engine::Button& retry = ButtonOf("LosePanel", "RetryButton");
    engine::Button& back = ButtonOf("LosePanel", "MainMenuButton");
    // Listed in ascending time, since the clock only runs forward. The retry is due at 1.05 + 0.3
    // = 1.35 s and the return at 1.05 + 0.5 = 1.55 s, so each moment stays at least 0.05 s, three
    // frames, clear of a change.
    struct Moment {
        double seconds;
        bool retryUsable, returnUsable;
    };
    // The buttons start growing 1.05 s in: the retry for 0.3 s, the return for 0.5 s.
    for (const Moment& moment :
         {Moment{1.3, false, false}, Moment{1.42, true, false}, Moment{1.62, true, true}}) {
        TickToSecondsAfterOpening(moment.seconds);
        EXPECT_EQ(retry.IsInteractable(), moment.retryUsable) << moment.seconds;
        EXPECT_EQ(back.IsInteractable(), moment.returnUsable) << moment.seconds;
    }
}

TEST_F(ResultPanels, APressOnTheReturnButtonBeforeItHasGrownInDoesNothingAndRetryReloadsTheLevel) {
    OpenLose();
    // Between 1.35 s and 1.55 s, when the retry takes presses and the return does not yet.
    TickToSecondsAfterOpening(1.42);
    Click(ButtonOf("LosePanel", "MainMenuButton"));
    // The return button finishes growing during this wait, so an early press that was merely held
    // back would show here.
    TickSeconds(1.0);
    EXPECT_TRUE(Overlay("InterSceneOverlay").openings.empty());

    Click(ButtonOf("LosePanel", "RetryButton"));
    const double clicked = engine.GetClock().time;
    TickSeconds(1.0);
    const auto& requests = Overlay("LoadCurrentLevelOverlay").openings;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters, nullptr);
    EXPECT_NEAR(requests[0].time - clicked, 0.5, 2.5 / 60.0);
    EXPECT_EQ(Ui().CurrentPanel(), nullptr);
    EXPECT_TRUE(Overlay("InterSceneOverlay").openings.empty());
}

TEST_F(ResultPanels, TheReturnButtonLoadsTheMainMenuThroughTheInterSceneOverlay) {
    OpenLose();
    TickToSecondsAfterOpening(1.7);
    Click(ButtonOf("LosePanel", "MainMenuButton"));
    TickSeconds(1.0);
    EXPECT_TRUE(Overlay("LoadCurrentLevelOverlay").openings.empty());
    const auto& requests = Overlay("InterSceneOverlay").openings;
    ASSERT_EQ(requests.size(), 1u);
    // Gives null for parameters of another type as well as for none, which the next check catches.
    auto* parameters = dynamic_cast<InterSceneOverlayParameters*>(requests[0].parameters.get());
    ASSERT_NE(parameters, nullptr);
    EXPECT_FALSE(parameters->DoOnOverlayClosed) << "nothing to do after the overlay";
    ASSERT_TRUE(parameters->SceneLoadCommand);
    parameters->SceneLoadCommand();
    TickUntil([] { return !CustomSceneManager::IsChangingScene(); }, 5.0);
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
}

} // namespace
} // namespace clawline::game
