// The debug panel's contents and state without drawing: what it lists, when it opens, when actions run.
#include "engine/platform/DebugPanel.hpp"

#include "engine/EngineFixture.hpp"

#include <string>
#include <vector>

namespace clawline::engine {
namespace {

class DebugPanelTest : public EngineFixture {
protected:
    // The base fixture is built first, so its engine exists when the module is added and the
    // reference is bound to it.
    DebugPanelTest() : panel(engine.AddModule(std::make_unique<DebugPanel>())) {}
    DebugPanel& panel;
};

TEST_F(DebugPanelTest, ListsTheFrameRateTheSceneAndATimeScaleSliderOfItsOwn) {
    Tick(30); // one counting window of half a second
    EXPECT_EQ(panel.Read("Frames per second"), "60.0");
    EXPECT_EQ(panel.Read("Scene"), "Test");
    ASSERT_EQ(panel.Sliders().size(), 1u);
    const DebugSlider& timeScale = panel.Sliders()[0];
    EXPECT_EQ(timeScale.label, "Time scale");
    timeScale.set(0.25f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);
    EXPECT_FLOAT_EQ(timeScale.get(), 0.25f);
    // A value above the range is cut to MaxTimeScale, not refused: the 0.25 set before does not
    // stay.
    timeScale.set(9.f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), DebugPanel::MaxTimeScale);
    EXPECT_TRUE(panel.Categories().empty());
}

TEST_F(DebugPanelTest, OpensAndClosesOnItsKeysAndGivesTheScreenBackWhenClosed) {
    Tick();
    EXPECT_FALSE(panel.IsOpen());
    engine.GetInput().ReportKeyPress(Key::F1);
    Tick();
    EXPECT_TRUE(panel.IsOpen());
    // One press toggles once; frames without a new press must leave the panel open.
    Tick(3);
    EXPECT_TRUE(panel.IsOpen());
    // Nothing is drawn here, so the claim is made by hand to give closing something to release.
    engine.GetInput().SetClaimedArea(ScreenArea{{0.f, 0.f}, {100.f, 100.f}}); // as the drawn panel does
    engine.GetInput().ReportKeyPress(Key::Backquote);
    Tick();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(engine.GetInput().ClaimedArea().has_value());
}

TEST_F(DebugPanelTest, ActionsAskedForRunInOrderOnlyWhenTheFrontEndRunsThem) {
    std::vector<std::string> ran;
    panel.AddAction("GameCycle", "WinLevel", [&] {
        ran.push_back("win");
        return true;
    });
    panel.AddAction("Other", "Ping", [&] {
        ran.push_back("ping");
        return true;
    });
    panel.AddAction("GameCycle", "LoseLevel", [&] {
        ran.push_back("lose");
        return true;
    });
    ASSERT_EQ(panel.Categories().size(), 2u);
    EXPECT_EQ(panel.Categories()[0].name, "GameCycle");
    ASSERT_EQ(panel.Categories()[0].actions.size(), 2u);
    EXPECT_EQ(panel.Categories()[0].actions[1].name, "LoseLevel");

    EXPECT_TRUE(panel.RequestAction("GameCycle", "LoseLevel"));
    panel.RequestAction(1, 0);
    panel.RequestAction(0, 7); // no such button
    EXPECT_FALSE(panel.RequestAction("Other", "WinLevel"));
    Tick(2);
    EXPECT_TRUE(ran.empty());
    panel.RunRequestedActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"lose", "ping"}));
    panel.RunRequestedActions();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(DebugPanelTest, ASliderMovesBetweenFramesAndEveryUseIsToldBeforeItActs) {
    std::vector<std::string> told;
    const Subscription heard = panel.Used.Subscribe([&](const DebugPanelUse& use) {
        told.push_back(use.category + "/" + use.name + "=" + std::to_string(use.value) + " at " +
                       std::to_string(Time::TimeScale()));
    });
    panel.AddAction("GameCycle", "LoseLevel", [] { return false; }); // no level to lose
    panel.RequestSlider(0, 0.5f);
    panel.RequestSlider(3, 2.f); // no such slider
    Tick();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f) << "a slider moved in a frame waits for the front end";
    panel.RunRequestedActions();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FALSE(panel.Run("GameCycle", "LoseLevel")) << "an action with nothing to act on says so";
    EXPECT_FALSE(panel.Run("GameCycle", "Nothing"));
    EXPECT_TRUE(panel.Set("Time scale", 2.f));
    EXPECT_FALSE(panel.Set("Volume", 2.f));
    EXPECT_EQ(told, (std::vector<std::string>{"/Time scale=0.500000 at 1.000000",
                                              "GameCycle/LoseLevel=0.000000 at 0.500000",
                                              "/Time scale=2.000000 at 0.500000"}));
}

} // namespace
} // namespace clawline::engine
