/*
 * Limits the fill and narrows the rect from its fixed left edge: 200 units at 0.25 leave the left
 * 50.
 */
#include "engine/canvas/Image.hpp"

#include "engine/canvas/RectTransform.hpp"

#include <algorithm>

namespace clawline::engine {

void Image::SetFillAmount(float amount) noexcept {
    _fillAmount = std::clamp(amount, 0.f, 1.f);
}

Rectangle Image::FilledRect() const {
    const RectTransform* rect = GetRectTransform();
    Rectangle filled = rect ? rect->Rect() : Rectangle{};
    filled.size.x *= _fillAmount;
    return filled;
}

} // namespace clawline::engine
