// The bonus level announcement closes itself after its three seconds, or earlier on a background click.
#include "ResultScreensRun.hpp"

#include "game/ui/ScreenParameters.hpp"

namespace clawline::game {
namespace {

class BonusPopup : public ResultScreensRun {
protected:
    BonusPopup() {
        Boot();
        Ui().OpenPopupWithParameters(std::make_shared<BonusLevelPopupParameters>());
        // Read right after the opening, so the three seconds are measured from the popup and not
        // from the boot.
        opened = engine.GetClock().time;
    }
    engine::Transform& Part(const std::string& path) {
        return *Find<engine::Transform>("BonusLevelPopup").Find(path);
    }
    // The true includes inactive objects, which is needed because the tests look the blocker up
    // after it has been switched off.
    engine::GameObject& Blocker() { return *engine::FindGameObject("PopupBackgroundBlocker", true); }
    double opened = 0.0;
};

TEST_F(BonusPopup, ShowsItsHeaderOverTheRibbonAndClosesItselfAfterThreeSeconds) {
    EXPECT_TRUE(Blocker().ActiveSelf());
    TickSeconds(1.5);
    EXPECT_EQ(Part("Banner").LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(Part("Header").LocalScale(), glm::vec3(1.f));
    EXPECT_TRUE(Played("NewFeatureSound"));
    // Stops just short of three seconds; the 0.35 s that follow reach about 3.3 s, which leaves
    // 0.3 s for the fade.
    TickUntil([&] { return engine.GetClock().time - opened >= 2.95; });
    EXPECT_NE(Ui().CurrentPopup(), nullptr) << "still announcing";
    TickSeconds(0.35); // the three seconds and the fade out
    EXPECT_EQ(Ui().CurrentPopup(), nullptr);
    EXPECT_FALSE(Blocker().ActiveSelf());
}

TEST_F(BonusPopup, ABackgroundClickClosesItEarlierAndNothingComesBack) {
    TickSeconds(1.0);
    Click(*Blocker().GetComponent<engine::Button>());
    TickSeconds(0.3);
    EXPECT_EQ(Ui().CurrentPopup(), nullptr);
    EXPECT_FALSE(Blocker().ActiveSelf());
    // 1.0 + 0.3 + 3.0 s goes well past the three-second mark, so a closing timer that still acted
    // after the click would show here.
    TickSeconds(3.0);
    EXPECT_EQ(Ui().CurrentPopup(), nullptr);
    EXPECT_FALSE(Blocker().ActiveSelf());
    EXPECT_FALSE(Find<engine::Transform>("BonusLevelPopup").gameObject().ActiveSelf());
}

} // namespace
} // namespace clawline::game
