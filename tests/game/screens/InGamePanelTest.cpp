// The in-game panel in a running level: its level number, the bonus popup, the return to the main menu, and
// that it leaves every touch but its buttons' to the game.
#include "InGamePanelRun.hpp"

#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/ui/ScreenParameters.hpp"

namespace clawline::game {
namespace {

class InGamePanelTest : public InGamePanelRun {};

struct LabelCase {
    int passedLevels;
    const char* shown;
};

class LevelLabel : public InGamePanelRun, public testing::WithParamInterface<LabelCase> {};

TEST_P(LevelLabel, ShowsThePassedLevelsPlusOneAndKeepsItWhileOpen) {
    // The passed levels are added before the panel opens, because the label takes its number at
    // that moment: 4 passed levels give "LEVEL 5", and the one added after opening leaves it
    // there.
    StartLevel([this] {
        for (int i = 0; i < GetParam().passedLevels; ++i) {
            PlayerDataController::Instance()->AddPassedLevelCount();
        }
    });
    EXPECT_EQ(Panel().LevelText()->GetText(), GetParam().shown);
    PlayerDataController::Instance()->AddPassedLevelCount();
    TickSeconds(0.5);
    EXPECT_EQ(Panel().LevelText()->GetText(), GetParam().shown) << "counted once per opening";
}

INSTANTIATE_TEST_SUITE_P(InGamePanel, LevelLabel,
                         testing::Values(LabelCase{0, "LEVEL 1"}, LabelCase{4, "LEVEL 5"},
                                         LabelCase{11, "LEVEL 12"}));

struct TypeCase {
    LevelType type;
    std::size_t bonusPopups;
};

class LevelTypePopup : public InGamePanelRun, public testing::WithParamInterface<TypeCase> {};

TEST_P(LevelTypePopup, OnlyABonusLevelAsksForTheBonusPopupOnceTheOpeningHasEnded) {
    Boot();
    // The type has to be set before StartLevel, so that the panel already finds it when its
    // opening ends.
    Level().LevelSpecification.LevelType = GetParam().type;
    auto& popup = StandIn<TarqPopupBase>("BonusLevelPopup");
    LevelManager::Instance()->StartLevel();
    Tick(2);
    EXPECT_FALSE(panelOpened);
    EXPECT_TRUE(popup.openings.empty()) << "nothing while the panel fades in";
    TickUntil([this] { return panelOpened; }, 1.0);
    ASSERT_EQ(popup.openings.size(), GetParam().bonusPopups);
    // Default and hard levels pass the count check with no opening at all, so openings[0] exists
    // only in the bonus case.
    if (!popup.openings.empty()) {
        EXPECT_NE(dynamic_cast<BonusLevelPopupParameters*>(popup.openings[0].get()), nullptr);
    }
    TickSeconds(2.0);
    EXPECT_EQ(popup.openings.size(), GetParam().bonusPopups) << "asked once per opening";
}

INSTANTIATE_TEST_SUITE_P(InGamePanel, LevelTypePopup,
                         testing::Values(TypeCase{LevelType::Default, 0}, TypeCase{LevelType::Bonus, 1},
                                         TypeCase{LevelType::Hard, 0}));

TEST_F(InGamePanelTest, TheReturnButtonLeavesForTheMainMenuBehindTheInterSceneOverlay) {
    StartLevel();
    auto& overlay = StandIn<TarqOverlayBase>("InterSceneOverlay");
    engine::RectTransform& button =
        *Panel().ReturnMainMenuButton()->gameObject().GetComponent<engine::RectTransform>();
    Click(button.WorldRect().Center());
    ASSERT_EQ(overlay.openings.size(), 1u);
    auto* parameters = dynamic_cast<InterSceneOverlayParameters*>(overlay.openings[0].get());
    ASSERT_NE(parameters, nullptr);
    EXPECT_FALSE(parameters->DoOnOverlayClosed) << "the level is left, not completed";
    ASSERT_TRUE(parameters->SceneLoadCommand);
    // The load command is run by hand here, in the overlay's place; the scene name is read only
    // once the change has finished.
    parameters->SceneLoadCommand();
    TickUntil([] { return !CustomSceneManager::IsChangingScene(); }, 5.0);
    EXPECT_EQ(CustomSceneManager::CurrentSceneName(), "MainMenu");
}

TEST_F(InGamePanelTest, OnlyItsButtonCatchesTouchesTheRestReachTheGame) {
    StartLevel();
    engine::EventSystem& events = *engine::EventSystem::Find();
    const auto centreOf = [](engine::Component& part) {
        return part.gameObject().GetComponent<engine::RectTransform>()->WorldRect().Center();
    };
    // This hit shows that the raycast does find UI. Without it, the empty results below would also
    // pass with an event system that finds nothing.
    EXPECT_FALSE(events.UiRaycastAll(centreOf(*Panel().ReturnMainMenuButton())).empty());
    const glm::vec2 screen(engine.GetInput().ScreenSize());
    for (const glm::vec2 point : {centreOf(*Panel().LevelText()), centreOf(Money()),
                                  centreOf(*Money().Icon()), screen * 0.5f, screen * glm::vec2(0.5f, 0.2f)}) {
        EXPECT_TRUE(events.UiRaycastAll(point).empty()) << "at " << point.x << ", " << point.y;
    }
}

} // namespace
} // namespace clawline::game
