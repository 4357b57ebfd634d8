// The grab-and-release tutorial on the first level of the real game, played with touches: only the two front
// toys can be taken, then only toys 5 and 6 dropped on, the hand points where they stood when the line was
// laid out, and the move packs. A tutorial is shown until a level with it has been won.
#include "ScreensRun.hpp"

#include "engine/render/Camera.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/screens/TutorialHand.hpp"
#include "game/screens/TutorialOverlay.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/tutorial/GrabAndReleaseToysTutorialElement.hpp"
#include "game/tutorial/TutorialManager.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

using testing::ScreensRun;

class TutorialPlay : public ::testing::Test {
protected:
    ZumaSystemManager& Chain() { return *ZumaSystemManager::Instance(); }
    ClawBehaviour& Claw() { return *Chain().Claw(); }
    GrabAndReleaseToysTutorialElement* Element() {
        return dynamic_cast<GrabAndReleaseToysTutorialElement*>(
            TutorialManager::Instance()->TutorialElement());
    }
    TutorialOverlay* Overlay() { return dynamic_cast<TutorialOverlay*>(ScreensRun::Ui().CurrentOverlay()); }
    // The screen point the hand points at.
    glm::vec2 HandPoint() { return Overlay()->Hand()->PointedAt(); }
    // The screen point of the hand's fingertip.
    glm::vec2 Fingertip() { return glm::vec2(Overlay()->Hand()->HandImage()->Position()); }
    // Which toys of the main chain the claw may take or drop onto.
    std::vector<bool> Usable() {
        std::vector<bool> usable;
        for (const auto& toy : Chain().MainChain()->Toys()) {
            usable.push_back(toy->CanBeGrabbedOrDroppedOn());
        }
        return usable;
    }
    void WaitForTheClaw() {
        run.TickUntil([&] { return Claw().CanBeSent() && !Chain().ActionInPlace; }, 10.0);
    }

    ScreensRun run;
};

TEST_F(TutorialPlay, TheHandLeadsThroughGrabbingTheFrontToysAndDroppingThemOnToysFiveAndSix) {
    run.BootAndStart();
    ASSERT_NE(Element(), nullptr) << "the first level names the tutorial";
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_TRUE(run.TickUntil([&] { return Element()->GrabPosition().has_value(); }, 60.0))
        << "the line was laid out with enough toys";
    const ToyList line = Chain().MainChain()->Toys();
    ASSERT_GE(line.size(), 7u) << "toys on the line when it was laid out";

    std::vector<bool> expected(line.size(), false);
    expected[0] = expected[1] = true;
    EXPECT_EQ(Usable(), expected) << "only the two front toys can be taken";
    const glm::vec3 grabMidpoint = (line[0]->transform().Position() + line[1]->transform().Position()) * 0.5f;
    EXPECT_LT(glm::distance(*Element()->GrabPosition(), grabMidpoint), 0.1f) << "between the two front toys";
    const glm::vec3 releaseMidpoint = *Element()->ReleasePosition();
    EXPECT_LT(glm::distance(releaseMidpoint,
                            (line[5]->transform().Position() + line[6]->transform().Position()) * 0.5f),
              0.1f)
        << "between toys 5 and 6";
    run.Tick();
    EXPECT_LT(glm::distance(HandPoint(), ScreensRun::ScreenPointOf(*Element()->GrabPosition())), 1.f);
    // The hand taps from below or beside: its fingertip presses to the toys' edge and lifts off, never over
    // them, and never from above, where it would cover the toys that ride after.
    const float toyRadius = glm::distance(
        HandPoint(), glm::vec2(ScreensRun::ScreenPointOf(*Element()->GrabPosition() +
                                                         engine::Camera::Main()->transform().Right() *
                                                             TutorialHand::ToyRadius)));
    EXPECT_LE(Overlay()->Hand()->Side().y, 0.f);
    float nearest = std::numeric_limits<float>::max(), farthest = 0.f;
    for (int frame = 0; frame < 70; ++frame) {
        run.Tick();
        const glm::vec2 away = Fingertip() - HandPoint();
        nearest = std::min(nearest, glm::length(away));
        farthest = std::max(farthest, glm::length(away));
        EXPECT_GT(glm::dot(away, Overlay()->Hand()->Side()), 0.99f * glm::length(away)) << "along its side";
    }
    EXPECT_NEAR(nearest, toyRadius, 1.f) << "pressed, the tip touches the toys' edge";
    EXPECT_GT(farthest - nearest, toyRadius * 0.5f) << "and lifts off by a good part of a toy";

    // A tap on another toy sends the claw back empty.
    run.TapScreen(ScreensRun::ScreenPointOf(line[3]->transform().Position()));
    WaitForTheClaw();
    EXPECT_FALSE(Claw().HasBallAtHand());

    run.TapScreen(HandPoint());
    WaitForTheClaw();
    ASSERT_EQ(Claw().BallsAtHand().size(), 2u) << "the tap where the hand points takes the two front toys";
    EXPECT_TRUE(Claw().BallsAtHand()[0] == line[0].Get() && Claw().BallsAtHand()[1] == line[1].Get());
    for (std::size_t i = 2; i < line.size(); ++i) {
        EXPECT_EQ(line[i]->CanBeGrabbedOrDroppedOn(), i == 5 || i == 6) << "toy " << i;
    }
    run.Tick();
    EXPECT_LT(glm::distance(HandPoint(), ScreensRun::ScreenPointOf(*Element()->GrabPosition())), 20.f)
        << "the hand sets off from the toys now in the claw";
    run.TickSeconds(TutorialHand::GlideSeconds);
    const glm::vec3 nowBetween = (line[5]->transform().Position() + line[6]->transform().Position()) * 0.5f;
    EXPECT_GT(glm::distance(nowBetween, releaseMidpoint), 0.05f) << "the line has moved on since";
    EXPECT_LT(glm::distance(HandPoint(), ScreensRun::ScreenPointOf(releaseMidpoint)), 1.f)
        << "and glides to where toys 5 and 6 stood when the line was laid out";

    // The player taps the two targets where they are now.
    run.TapScreen(ScreensRun::ScreenPointOf(nowBetween));
    ASSERT_TRUE(run.TickUntil([&] { return !Claw().HasBallAtHand(); }, 5.0));
    // Packed toys leave with their box, so a toy that is gone has been packed too.
    const auto packed = [](const engine::Ref<ToyBehaviour>& toy) { return !toy || toy->Matched(); };
    ASSERT_TRUE(run.TickUntil([&] { return packed(line[0]) && packed(line[1]); }, 10.0))
        << "the dropped toys were packed";
    EXPECT_TRUE(engine::PreferenceStore::Current().HasKey("Tutorial_GrabAndReleaseToys_Shown"));
    run.TickSeconds(0.5);
    EXPECT_EQ(run.Ui().CurrentOverlay(), nullptr) << "the overlay closed with the tutorial";
}

struct ReplayCase {
    const char* name;
    bool won;
    bool shownAgain;
};

class TutorialReplay : public TutorialPlay, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(TutorialReplay, TheTutorialIsShownUntilALevelWithItHasBeenWon) {
    run.BootAndStart();
    ASSERT_NE(Element(), nullptr) << "the first play of the first level shows the tutorial";
    bool ended = false;
    engine::Subscription onEnded = TarqGameController::Instance()->LevelEnded.Subscribe(
        [&](TarqLevelBehaviourBase*, bool) { ended = true; });
    run.TickSeconds(1.0);
    // The level ends while the tutorial still runs, as the chain decides it.
    (GetParam().won ? Chain().WinConditionSatisfied : Chain().ABallHasReachedTheEnd) = true;
    ASSERT_TRUE(run.TickUntil([&] { return ended; }, 10.0));
    run.TickSeconds(0.5);
    EXPECT_EQ(run.Ui().CurrentOverlay(), nullptr) << "the end of the level ended the tutorial";

    PlayerDataController::Instance()->SetSelectedLevelToPlay(LevelId::Level000);
    bool restarted = false;
    engine::Subscription onRestarted =
        CustomSceneManager::RestartSceneCompleted().Subscribe([&] { restarted = true; });
    CustomSceneManager::RestartScene();
    ASSERT_TRUE(run.TickUntil([&] { return restarted; }, 5.0));
    LevelManager::Instance()->StartLevel();
    run.Tick();
    EXPECT_EQ(Element() != nullptr, GetParam().shownAgain);
    EXPECT_EQ(Overlay() != nullptr, GetParam().shownAgain);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialReplay,
                         ::testing::Values(ReplayCase{"AfterAWin", true, false},
                                           ReplayCase{"AfterALoss", false, true}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) { return info.param.name; });

} // namespace
} // namespace clawline::game
