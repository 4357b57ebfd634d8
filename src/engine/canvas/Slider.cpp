/*
 * Keeps a number within two limits. Changes to the value, the limits or the rounding mode all end
 * in Set, which constrains the value, updates the fill image and raises the event.
 */
#include "engine/canvas/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::engine {

float Slider::Constrain(float value) const noexcept {
    // The limits are sorted because the setters accept them in either order, and std::clamp needs
    // low <= high.
    const float low = std::min(_min, _max);
    const float high = std::max(_min, _max);
    const float clamped = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    // Stopping here also ends the recursion when a ValueChanged handler sets the same value again.
    if (constrained == _value) {
        return;
    }
    _value = constrained;
    if (Image* fill = _fillImage.Get()) {
        fill->SetFillAmount(NormalizedValue());
    }
    if (notify) {
        ValueChanged.Raise(_value);
    }
}

void Slider::SetFillImage(Image* image) {
    _fillImage = image;
    if (image) {
        image->SetFillAmount(NormalizedValue());
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float min) {
    _min = _wholeNumbers ? std::round(min) : min;
    Set(_value, true);
}

void Slider::SetMaxValue(float max) {
    _max = _wholeNumbers ? std::round(max) : max;
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const noexcept {
    // Equal limits would divide zero by zero.
    return _max == _min ? 0.f : (_value - _min) / (_max - _min);
}

void Slider::SetNormalizedValue(float normalized) {
    // With limits 10 and 20, 0.25 gives 12.5, or 13 in whole numbers.
    SetValue(_min + (_max - _min) * normalized);
}

} // namespace clawline::engine
