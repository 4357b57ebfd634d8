// Buttons made for the screens answer a press the way a player feels it: sound, pulse, shrink and spring.
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/services/ServicesRun.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

using testing::ServicesRun;

class PressFeedback : public ::testing::Test {
protected:
    // The button sits in the middle of a 1080 by 1920 screen, so a touch at (540, 960) hits its
    // centre. The tick lets the new objects start, and clearing the calls afterwards keeps any
    // sound of the setup out of what the tests count.
    PressFeedback() {
        run.engine.AddModule(std::make_unique<engine::EventSystem>());
        run.engine.GetInput().SetScreenSize({1080, 1920});
        engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
        canvas.gameObject().AddComponent<engine::Canvas>();
        button = &content::MakeButton("Play", canvas, content::anchor::Center, {0.f, 0.f}, {400.f, 160.f},
                                      content::palette::Green, "PLAY")
                      .button;
        run.Tick();
        run.Audio().ClearCalls();
    }

    // The list grows over the whole test, in playing order, which is why the check after the
    // release expects the press sound as well.
    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> clips;
        for (const engine::AudioCall& call : run.Audio().Calls()) {
            clips.push_back(call.clip);
        }
        return clips;
    }
    float Scale() const { return button->transform().LocalScale().x; }

    ServicesRun run;
    engine::Button* button = nullptr;
};

TEST_F(PressFeedback, APressSoundsPulsesAndShrinksAndTheReleaseSpringsBack) {
    // A report only changes the input state; the tick after it lets the event system act on it.
    // The release must use the same pointer number, 1.
    run.engine.GetInput().Report(1, {540.f, 960.f}, true);
    run.Tick();
    EXPECT_EQ(ClipsPlayed(), std::vector<std::string>{"ButtonDownSound"});
    ASSERT_EQ(run.Haptics().Calls().size(), 1u);
    EXPECT_EQ(run.Haptics().Calls()[0].preset, engine::HapticPreset::LightImpact);
    run.Tick(7); // a little over 0.1 s
    EXPECT_FLOAT_EQ(Scale(), 0.95f);

    run.engine.GetInput().Report(1, {540.f, 960.f}, false);
    run.Tick();
    EXPECT_EQ(ClipsPlayed(), (std::vector<std::string>{"ButtonDownSound", "ButtonUpSound"}));
    // Four frames after the release the button is on its way back, and after five more it must
    // rest at exactly 1.
    run.Tick(3);
    EXPECT_GT(Scale(), 0.95f);
    run.Tick(5);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    EXPECT_EQ(run.Haptics().Calls().size(), 1u) << "the release has no pulse";
}

TEST_F(PressFeedback, AProgressBarEndsAtTheLastValueAndCompletesTheGlideItCutsShort) {
    engine::RectTransform& canvas = *engine::FindGameObject("Canvas")->GetComponent<engine::RectTransform>();
    content::ProgressBar bar =
        content::MakeProgressBar("Bar", canvas, content::anchor::Center, {0.f, 0.f}, {600.f, 60.f},
                                 content::palette::White, content::palette::Green);
    // With false the value glides to its target, so two frames later it is still short of 0.4.
    bar.indicator.UpdateProgress(0.4f, false);
    run.Tick(2);
    EXPECT_LT(bar.slider.Value(), 0.4f);
    bar.indicator.UpdateProgress(0.9f, false);
    // No tick lies between the update and this check, so the jump happens inside UpdateProgress
    // itself, and the second glide sets out from 0.4.
    EXPECT_FLOAT_EQ(bar.slider.Value(), 0.4f) << "the first glide jumps to its end";
    run.Tick(20);
    EXPECT_FLOAT_EQ(bar.slider.Value(), 0.9f);
    // The image is read apart from the slider, because a correct value could still leave the drawn
    // bar behind.
    const auto* fill = engine::FindGameObject("Fill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.9f) << "the bar's fill shows the value";
}

} // namespace
} // namespace clawline::game
