/*
 * Turns the margins for the current screen size into offsets of its own rect, at start and again
 * in late update. The page insets are static and shared by all instances. Setting or forgetting
 * them raises a generation number, and an instance refits when the size or that number differs
 * from its last fit.
 */
#include "game/screens/SafeAreaInset.hpp"

#include "engine/scene/GameObject.hpp"

#include <algorithm>

namespace clawline::game {

glm::vec3 SafeAreaInset::MarginsFor(glm::vec2 screenPixels) {
    if (_pageInsets) {
        const glm::vec4 insets = glm::max(*_pageInsets, glm::vec4(0.f));
        // Both sides get the larger of the right and left insets: 0 and 44 give 44 on each side.
        return {insets.x, std::max(insets.y, insets.w), insets.z};
    }
    if (screenPixels.x <= 0.f || screenPixels.y <= screenPixels.x * TallAspect) {
        return glm::vec3(0.f);
    }
    // A 1000 by 2200 screen gets 99 at the top, 30 at each side and 66 at the bottom.
    return {screenPixels.y * TopShare, screenPixels.x * SideShare, screenPixels.y * BottomShare};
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
    // Margins are in pixels but offsets in canvas units; the floor keeps a zero scale from
    // dividing by zero.
    const glm::vec2 scale = glm::max(glm::vec2(area->transform().LossyScale()), 1e-6f);
    const glm::vec3 margins = MarginsFor(screen);
    const float top = margins.x / scale.y;
    const float side = margins.y / scale.x;
    const float bottom = margins.z / scale.y;
    rect->SetOffsets({side, bottom}, {-side, -top});
}

} // namespace clawline::game
