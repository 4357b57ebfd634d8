/*
 * Checks that a slider clamps and rounds what it is given and notifies subscribers when the
 * resulting value differs from the one before.
 */
#include "engine/canvas/Slider.hpp"
#include "engine/EngineFixture.hpp"

#include <vector>

namespace clawline::engine {
namespace {

using SliderValue = EngineFixture;

TEST_F(SliderValue, SettingClampsRoundsAndReportsOnlyRealChanges) {
    Slider& slider = GameObject::Create("volume").AddComponent<Slider>();
    slider.SetMaxValue(10.f);
    slider.SetWholeNumbers(true);
    std::vector<float> reported;
    Subscription onChanged = slider.ValueChanged.Subscribe([&](float value) { reported.push_back(value); });

    struct Step {
        float set;
        float value;
    };
    // 3.6 rounds to 4 and is reported; 4.2 also rounds to 4, so nothing is reported. 25 and -3
    // stop at the ends, 10 and 0.
    for (const Step step :
         {Step{3.6f, 4.f}, Step{4.2f, 4.f}, Step{25.f, 10.f}, Step{-3.f, 0.f}, Step{7.f, 7.f}}) {
        slider.SetValue(step.set);
        EXPECT_EQ(slider.Value(), step.value);
    }
    slider.SetMaxValue(5.f);
    EXPECT_EQ(slider.Value(), 5.f) << "a lower maximum pulls the value down";
    // The 2 is stored but missing from the reports; 2 / 5 gives the normalized 0.4.
    slider.SetValueWithoutNotify(2.f);
    EXPECT_EQ(reported, (std::vector<float>{4.f, 10.f, 0.f, 7.f, 5.f}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
}

} // namespace
} // namespace clawline::engine
