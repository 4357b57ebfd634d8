#pragma once
// A value between a minimum and a maximum (volume, debug tunables). Setting the value clamps it, rounds it
// when only whole numbers are allowed, and raises ValueChanged when it actually changes.
#include "engine/canvas/Image.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

namespace clawline::engine {

class Slider final : public Component {
public:
    float Value() const noexcept { return _value; }
    // Sets the value (clamped, rounded for whole numbers) and raises ValueChanged if it changed.
    void SetValue(float value);
    // Sets the value like SetValue without raising ValueChanged.
    void SetValueWithoutNotify(float value);
    float MinValue() const noexcept { return _min; }
    void SetMinValue(float min);
    float MaxValue() const noexcept { return _max; }
    void SetMaxValue(float max);
    bool WholeNumbers() const noexcept { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // Where the value lies between the minimum (0) and the maximum (1).
    float NormalizedValue() const noexcept;
    void SetNormalizedValue(float normalized);

    // The image that shows the value as its fill amount (a progress bar), or null.
    Image* FillImage() const noexcept { return _fillImage.Get(); }
    void SetFillImage(Image* image);

    Event<float> ValueChanged;

private:
    float Constrain(float value) const noexcept;
    void Set(float value, bool notify);

    float _value = 0.f;
    float _min = 0.f;
    float _max = 1.f;
    bool _wholeNumbers = false;
    Ref<Image> _fillImage;
};

} // namespace clawline::engine
