// The settings corner: the gear's menu and fan, and the two switches that flip the saved settings.
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "game/content/SettingsContent.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/services/ServicesRun.hpp"
#include "game/ui/SettingsButton.hpp"
#include "game/ui/TarqSettingsButtonGroup.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

using testing::ServicesRun;

// Only the canvas is shared. Each test builds its own version of the corner on it, the dropping
// menu or the fan, and then ticks once before touching anything.
class SettingsControls : public ::testing::Test {
protected:
    SettingsControls() {
        run.engine.AddModule(std::make_unique<engine::EventSystem>());
        run.engine.GetInput().SetScreenSize({1080, 1920});
        canvas = &engine::RectTransform::Create("Canvas");
        canvas->gameObject().AddComponent<engine::Canvas>();
    }

    // Inactive objects are searched too, since the hidden one of a switch's On and Off pictures
    // has to be found. The last match wins, so pass a parent narrow enough to make the name
    // unique: On is looked up under its toggle, not under the whole corner.
    static engine::RectTransform& Rect(const std::string& name, const engine::RectTransform& under) {
        engine::RectTransform* found = nullptr;
        std::vector<engine::RectTransform*> rects;
        under.gameObject().GetComponentsInChildren(rects, true);
        for (engine::RectTransform* rect : rects) {
            if (rect->gameObject().Name() == name) {
                found = rect;
            }
        }
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The centre is worked out at each call, so a control that has moved is touched where it
    // stands now.
    void Press(const engine::RectTransform& rect) {
        run.engine.GetInput().Report(1, rect.WorldRect().Center(), true);
        run.Tick();
    }
    void Release(const engine::RectTransform& rect) {
        run.engine.GetInput().Report(1, rect.WorldRect().Center(), false);
        run.Tick();
    }
    // Takes two frames, one for the press and one for the release, and running animations move on
    // during both.
    void Click(const engine::RectTransform& rect) {
        Press(rect);
        Release(rect);
    }

    ServicesRun run;
    engine::RectTransform* canvas = nullptr;
};

TEST_F(SettingsControls, TheMenuDropsUnderTheGearAndASecondPressReversesItFromWhereItStands) {
    engine::RectTransform& corner = content::BuildSettingsMenu(*canvas);
    run.Tick();
    engine::RectTransform& gear = Rect("SettingsButton", corner);
    engine::RectTransform& menu = Rect("SettingsMenu", corner);
    const float height = gear.Size().y;

    Press(gear);
    Release(gear);
    run.Tick(5);
    // The menu travels from 0 down to minus the gear's height. Both bounds are strict, so this
    // proves it is caught in motion and gives the reversal below a position to compare with.
    const float halfway = menu.AnchoredPosition().y;
    EXPECT_LT(halfway, 0.f);
    EXPECT_GT(halfway, -height);
    Press(gear); // before the 0.25 s are over
    Release(gear);
    run.Tick(2);
    EXPECT_GT(menu.AnchoredPosition().y, halfway) << "the menu turns back from where it was";
    // Twenty frames are about a third of a second, longer than the 0.25 s of the movement, so the
    // end values can be checked exactly.
    run.Tick(20);
    EXPECT_FLOAT_EQ(menu.AnchoredPosition().y, 0.f);
    EXPECT_FLOAT_EQ(menu.transform().LocalScale().y, 0.f);
    EXPECT_FALSE(gear.gameObject().GetComponent<SettingsButton>()->IsOpen());

    Press(gear);
    Release(gear);
    run.Tick(20);
    EXPECT_FLOAT_EQ(menu.AnchoredPosition().y, -height);
    EXPECT_FLOAT_EQ(menu.transform().LocalScale().y, 1.f);
    // Clockwise is a negative turn about z, and the angle reads back between 0 and 360: -120
    // becomes 240.
    EXPECT_NEAR(Rect("Gear", gear).transform().LocalEulerAngles().z, 240.f, 0.01f)
        << "a third of a turn clockwise";
}

TEST_F(SettingsControls, TheVibrationSwitchFlipsTheSavedSettingAndShowsItsStateWhenShown) {
    engine::RectTransform& corner = content::BuildSettingsMenu(*canvas);
    run.Tick();
    engine::RectTransform& gear = Rect("SettingsButton", corner);
    Click(gear);
    // The menu must be fully open before the toggle is clicked, because a closed menu is scaled to
    // zero height.
    run.Tick(20);
    engine::RectTransform& toggle = Rect("VibrationToggle", corner);
    EXPECT_TRUE(Rect("On", toggle).gameObject().ActiveSelf());
    EXPECT_FALSE(Rect("Off", toggle).gameObject().ActiveSelf());

    Click(toggle);
    EXPECT_FALSE(HapticController::Instance()->HapticEnabled());
    // The fallback is the opposite of the expected value, here and after the second click, so the
    // check passes only if the setting was really stored.
    EXPECT_FALSE(TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::HapticEnabledKey, true));
    EXPECT_TRUE(Rect("Off", toggle).gameObject().ActiveSelf());
    Click(toggle);
    EXPECT_TRUE(HapticController::Instance()->HapticEnabled());
    EXPECT_TRUE(TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::HapticEnabledKey, false));

    // A change made elsewhere shows only when the switch is shown again.
    HapticController::Instance()->ToggleHaptic(false);
    run.Tick();
    EXPECT_TRUE(Rect("On", toggle).gameObject().ActiveSelf());
    // Hiding and showing the switch makes it read the setting again; no tick is needed in between.
    toggle.gameObject().SetActive(false);
    toggle.gameObject().SetActive(true);
    EXPECT_TRUE(Rect("Off", toggle).gameObject().ActiveSelf());
}

TEST_F(SettingsControls, TheFanOpensBelowTheGearAndTheGearWaitsForItsOptionsToStop) {
    engine::RectTransform& corner = content::BuildSettingsGroup(*canvas);
    run.Tick();
    engine::RectTransform& gear = Rect("SettingsButton", corner);
    auto& group = *corner.gameObject().GetComponent<TarqSettingsButtonGroup>();
    // One place in the fan is the gear's height plus the gap. The sound switch ends one step below
    // the gear and the vibration switch two.
    const float step = gear.Size().y + TarqSettingsButtonGroup::InterButtonsSpace;

    Click(gear);
    EXPECT_TRUE(group.AreOptionsToggledOn());
    Click(gear); // still moving: the gear takes no click
    EXPECT_TRUE(group.AreOptionsToggledOn());
    // After these frames the options have arrived, which also lets the gear take the next click.
    run.Tick(12);
    EXPECT_FLOAT_EQ(Rect("SoundToggle", corner).AnchoredPosition().y, -step);
    EXPECT_FLOAT_EQ(Rect("VibrationToggle", corner).AnchoredPosition().y, -2.f * step);

    Click(gear);
    run.Tick(12);
    EXPECT_FALSE(group.AreOptionsToggledOn());
    // Closing brings the farthest option all the way back to the gear's own height.
    EXPECT_FLOAT_EQ(Rect("VibrationToggle", corner).AnchoredPosition().y, 0.f);
}

} // namespace
} // namespace clawline::game
