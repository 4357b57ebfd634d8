/*
 * Plays a level of the booted game from its start to its win or loss and checks when each outcome
 * is decided, saved, reported and shown. A condition set on the toy chain, or a direct
 * CompleteLevel call, leads to Completed; the first completion settles the result, and LevelEnded
 * follows about a second later. The checks read the times noted by two subscriptions, the
 * publisher's outbox, the saved player data and the recording panels. Timings are in game seconds
 * at 60 frames a second, with a few frames of tolerance.
 */
#include "GameRunFixture.hpp"

#include "engine/time/Time.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/ScreenParameters.hpp"

namespace clawline::game {
namespace {

// Every test begins with the first level already started and one frame played, so the start report
// is at index 0 of the outbox.
class LevelCycle : public GameRunFixture {
protected:
    // The order matters: the manager singletons and the level exist only after Boot, and both
    // subscriptions are made before StartLevel so that no event is missed.
    LevelCycle() {
        Boot();
        ended = TarqGameController::Instance()->LevelEnded.Subscribe(
            [this](TarqLevelBehaviourBase* level, bool won) {
                // The level can be null here when its scene has gone before the announcement, so
                // only its presence is noted and it is never dereferenced.
                endings.push_back({engine.GetClock().time, won, level != nullptr});
            });
        completed =
            Level().Completed.Subscribe([this](bool) { completedAt.push_back(engine.GetClock().time); });
        LevelManager::Instance()->StartLevel();
        Tick();
        startedAt = engine.GetClock().time;
    }
    GameSpecificLevelBehaviour& Level() { return *LevelManager::Instance()->LevelBehaviour(); }
    ZumaSystemManager& Chain() { return *ZumaSystemManager::Instance(); }
    const std::vector<engine::PublisherReport>& Reports() { return engine.GetPublisherSdk().Outbox(); }

    struct Ending {
        double time;
        bool won;
        bool levelStillThere;
    };
    std::vector<Ending> endings;
    std::vector<double> completedAt;
    double startedAt = 0.0;
    // Declared last, so they are destroyed first, ahead of the vectors their callbacks write to
    // and the engine in the base class.
    engine::Subscription ended, completed;
};

TEST_F(LevelCycle, StartingOpensTheInGamePanelAndReportsLevelOne) {
    EXPECT_TRUE(Chain().IsInStartedState());
    EXPECT_EQ(Level().LevelSpecification.LevelName, LevelId::Level000);
    // `opened` counts finished openings, so the panel's opening animation needs time to play out.
    TickSeconds(0.3);
    EXPECT_EQ(Panel("InGamePanel")->opened, 1);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].eventName, "gameStarted");
    EXPECT_EQ(Reports()[0].levelNumber, 1);
}

// The win is saved before its end is reported, and the report still carries the number the start had; a
// counter already at the top stays there instead of wrapping.
TEST_F(LevelCycle, AWinIsSavedBeforeItsReportAndTheCounterStopsAtTheTop) {
    // Set after the start report has gone out with number 1, so a finish report that read the
    // saved counter would show a different number.
    TarqPlayerDataManager::SetIntPlayerPref(TarqPlayerDataManager::CurrentLevelKey, 2147483647);
    // No frame is ticked after this call: the saving and the finish report must both happen inside
    // it.
    Level().CompleteLevel(true, "");
    EXPECT_EQ(TarqPlayerDataManager::GetIntPlayerPref(TarqPlayerDataManager::CurrentLevelKey, 1), 2147483647);
    EXPECT_EQ(PlayerDataController::Instance()->GetPassedLevelCount(), 1);
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[1].levelNumber, 1);
    EXPECT_EQ(Reports()[1].levelComplete, true);
}

TEST_F(LevelCycle, AWinIsDecidedTwoAndAQuarterSecondsAfterItIsSeenAndMovesTheProgressOn) {
    TickSeconds(0.5);
    Chain().WinConditionSatisfied = true;
    const double seen = engine.GetClock().time;
    Tick();
    Chain().WinConditionSatisfied = false; // one frame is enough
    TickUntil([&] { return !completedAt.empty(); });
    ASSERT_EQ(completedAt.size(), 1u);
    // One frame to notice the condition plus 2.25 s, about 2.267 s, give or take a frame and a
    // half: 2.242 to 2.292 s passes.
    EXPECT_NEAR(completedAt[0] - seen, 2.25 + 1.0 / 60.0, 1.5 / 60.0);

    // Long enough to pass the one second between the completion and LevelEnded.
    TickSeconds(1.1);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_TRUE(endings[0].won);
    EXPECT_NEAR(endings[0].time - completedAt[0], 1.0, 1.5 / 60.0);
    EXPECT_EQ(TarqPlayerDataManager::GetIntPlayerPref(TarqPlayerDataManager::CurrentLevelKey, 1), 2);

    PlayerDataController& player = *PlayerDataController::Instance();
    EXPECT_EQ(player.GetPassedLevelCount(), 1);
    EXPECT_EQ(player.GetSelectedLevelToPlay(), LevelId::Level001);
    EXPECT_FALSE(Chain().IsInStartedState());
    ASSERT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports()[1].eventName, "gameFinished");
    EXPECT_EQ(Reports()[1].levelComplete, true);
    EXPECT_EQ(Reports()[1].score, 0.0);
    EXPECT_EQ(Reports()[1].levelNumber, 1) << "the same number as the start report";

    RecordingPanel& victory = *Panel("VictoryPanel");
    ASSERT_EQ(victory.openings.size(), 1u);
    auto* parameters = dynamic_cast<VictoryPanelParameters*>(victory.openings[0].get());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->CompletedLevelNumber, 1);
    EXPECT_EQ(parameters->LevelRewardAmount, 0) << "no box was packed";
}

TEST_F(LevelCycle, ADebugWinDuringThePendingWinCompletesFirstAndTheLaterCompletionIsIgnored) {
    TickSeconds(0.5);
    Chain().WinConditionSatisfied = true;
    Tick();
    Chain().WinConditionSatisfied = false;
    TickSeconds(1.0); // the level's own win is a second and a quarter away
    ASSERT_TRUE(DebugOptions::WinLevel());
    ASSERT_EQ(completedAt.size(), 1u) << "the debug win completes at once";
    // The pending win has about 1.25 s left and an ending would follow 1 s later, so a second
    // ending would show by 2.25 s, within these 3 s.
    TickSeconds(3.0);
    EXPECT_EQ(completedAt.size(), 2u) << "the later completion still raises Completed";
    ASSERT_EQ(endings.size(), 1u) << "but ends nothing a second time";
    EXPECT_TRUE(endings[0].won);
    EXPECT_EQ(PlayerDataController::Instance()->GetPassedLevelCount(), 1);
    ASSERT_EQ(Reports().size(), 2u) << "one start and one finish";
    EXPECT_EQ(Panel("VictoryPanel")->openings.size(), 1u);
}

TEST_F(LevelCycle, WinningTheLastLevelEndsTheCampaignAndPicksFromThePool) {
    PlayerDataController& player = *PlayerDataController::Instance();
    const LevelConfiguration& catalogue = GameConfiguration::Instance()->LevelConfiguration();
    const int last = catalogue.LastLevelOrder();
    // Selects the last level without playing up to it; the win below then counts as the last one,
    // though the passed count is still only 1.
    player.SetSelectedLevelToPlay(catalogue.GetLevelIdFromLevelOrder(last));
    Level().CompleteLevel(true, "");
    EXPECT_TRUE(player.AllLevelsCompleted());
    // The pool skips the first twelve and the level selected when it was built (the last one): the orders
    // from 12 to the one before the last remain.
    const LevelId next = *player.GetSelectedLevelToPlay();
    const int nextOrder = catalogue.GetSpecificationOfLevel(next).LevelOrder;
    EXPECT_GE(nextOrder, LevelConfiguration::SkipLevelCountForLooping) << std::string(next);
    EXPECT_LT(nextOrder, last) << std::string(next);
    EXPECT_EQ(player.GetMaxReachedLevelOrder(), last);
    EXPECT_EQ(player.GetPassedLevelCount(), 1);
}

TEST_F(LevelCycle, ALossNeedsTwoSecondsOfFailSituationAndHalfASecondMore) {
    Chain().ABallHasReachedTheEnd = true;
    const double reached = engine.GetClock().time;
    TickUntil([&] { return !completedAt.empty(); });
    ASSERT_EQ(completedAt.size(), 1u);
    // Two seconds of fail situation plus half a second, within three frames: 2.45 to 2.55 s.
    EXPECT_NEAR(completedAt[0] - reached, 2.5, 3.0 / 60.0);
    TickSeconds(1.1);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_FALSE(endings[0].won);
    // The key must be absent, not merely 1: a loss does not write the level counter at all.
    EXPECT_FALSE(engine.Preferences().HasKey(TarqPlayerDataManager::CurrentLevelKey))
        << "a loss counts nothing";
    EXPECT_EQ(PlayerDataController::Instance()->GetPassedLevelCount(), 0);
    auto* parameters = dynamic_cast<LosePanelParameters*>(Panel("LosePanel")->openings.at(0).get());
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->LevelNumber, 1);
    EXPECT_EQ(parameters->FailReason, GameSpecificLevelBehaviour::GrinderFailReason);
    EXPECT_EQ(Reports().back().levelComplete, false);
    EXPECT_EQ(Reports().back().levelNumber, 1);
}

TEST_F(LevelCycle, AnActionBeforeTheTwoSecondsStartsTheFailClockAgain) {
    Chain().ABallHasReachedTheEnd = true;
    // Just short of the two seconds. A clock that merely paused would complete 0.1 + 0.5 = 0.6 s
    // after the action ends, far from the 2.5 s expected below.
    TickSeconds(1.9);
    Chain().ActionInPlace = true; // the player grabbed in time
    TickSeconds(3.0);
    EXPECT_TRUE(completedAt.empty()) << "no time counts during an action";
    Chain().ActionInPlace = false;
    const double resumed = engine.GetClock().time;
    TickUntil([&] { return !completedAt.empty(); });
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_NEAR(completedAt[0] - resumed, 2.5, 3.0 / 60.0) << "a fresh two seconds, not the 0.1 s left";
}

TEST_F(LevelCycle, APausedGameDecidesNothing) {
    Chain().WinConditionSatisfied = true;
    Tick();
    // The win is already pending here, so this checks that its countdown runs on scaled time and
    // stands still at scale 0.
    engine::Time::SetTimeScale(0.f);
    TickSeconds(5.0);
    EXPECT_TRUE(completedAt.empty());
    engine::Time::SetTimeScale(1.f);
    const double resumed = Now();
    TickUntil([&] { return !completedAt.empty(); });
    // The 2.25 s countdown plus three frames; the 5 s of pause add nothing to it.
    EXPECT_LT(Now() - resumed, 2.3);
}

TEST_F(LevelCycle, TheEndIsAnnouncedEvenWhenTheSceneChangesWithinTheSecond) {
    Level().CompleteLevel(true, "");
    Level().CompleteLevel(false, "ignored"); // a second request changes nothing but is still raised
    EXPECT_EQ(completedAt.size(), 2u);
    // The scene changes 0.3 s into the one-second wait, and the second after it carries the run to
    // 1.3 s, past the moment the end is due.
    TickSeconds(0.3);
    CustomSceneManager::LoadMainMenuScene();
    TickSeconds(1.0);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_TRUE(endings[0].won);
    EXPECT_FALSE(endings[0].levelStillThere) << "the level went with its scene";
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
    // The first request's win is what was saved: 1 became 2, and the later loss did not undo it.
    EXPECT_EQ(TarqPlayerDataManager::GetIntPlayerPref(TarqPlayerDataManager::CurrentLevelKey, 1), 2);
}

} // namespace
} // namespace clawline::game
