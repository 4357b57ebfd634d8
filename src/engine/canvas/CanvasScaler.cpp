#include "engine/canvas/CanvasScaler.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) noexcept {
    _match = std::clamp(match, 0.f, 1.f);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
    if (screenSize.x <= 0.f || screenSize.y <= 0.f || _referenceResolution.x <= 0.f ||
        _referenceResolution.y <= 0.f) {
        return 1.f;
    }
    // Blending in log space makes a screen twice as wide and half as high come out unscaled at 0.5.
    const float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(glm::vec2(gameObject().GetWorld().GetInput().ScreenSize()));
}

} // namespace clawline::engine
