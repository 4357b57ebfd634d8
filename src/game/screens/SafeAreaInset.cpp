#include "game/screens/SafeAreaInset.hpp"

#include "engine/scene/GameObject.hpp"

#include <algorithm>

namespace clawline::game {

glm::vec2 SafeAreaInset::MarginsFor(glm::vec2 screenPixels) {
    if (_pageInsets) {
        const glm::vec4 insets = glm::max(*_pageInsets, glm::vec4(0.f));
        return {insets.x, std::max(insets.y, insets.w)};
    }
    if (screenPixels.x <= 0.f || screenPixels.y <= screenPixels.x * TallAspect) {
        return glm::vec2(0.f);
    }
    return {screenPixels.y * TopShare, screenPixels.x * SideShare};
}

void SafeAreaInset::SetPageInsets(const glm::vec4& pixels) {
    _pageInsets = pixels;
    ++_insetsGeneration;
}

void SafeAreaInset::ForgetPageInsets() {
    _pageInsets.reset();
    ++_insetsGeneration;
}

void SafeAreaInset::Fit() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::RectTransform* area = _screen.Get();
    if (!rect || !area) {
        return;
    }
    // The canvas's world is in pixels.
    const auto corners = area->WorldCorners();
    const glm::vec2 screen = glm::vec2(corners[2]) - glm::vec2(corners[0]);
    if (screen == _fittedFor && _fittedGeneration == _insetsGeneration) {
        return;
    }
    _fittedFor = screen;
    _fittedGeneration = _insetsGeneration;
    const glm::vec2 margins = MarginsFor(screen) / glm::max(glm::vec2(area->transform().LossyScale()), 1e-6f);
    rect->SetOffsets({margins.y, 0.f}, {-margins.y, -margins.x});
}

} // namespace clawline::game
