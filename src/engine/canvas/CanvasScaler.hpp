#pragma once
// Scales a canvas with the screen: the UI is authored for a reference resolution and grows or shrinks with
// the screen's width, height, or a blend of the two (0 follows the width, 1 the height).
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::engine {

class CanvasScaler final : public Component {
public:
    glm::vec2 ReferenceResolution() const noexcept { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) noexcept { _referenceResolution = resolution; }
    // 0 matches the width, 1 the height; values in between blend them (clamped to 0..1).
    float MatchWidthOrHeight() const noexcept { return _match; }
    void SetMatchWidthOrHeight(float match) noexcept;

    // Screen pixels per canvas unit for a screen of that size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // Screen pixels per canvas unit for the current screen.
    float ScaleFactor() const;

private:
    glm::vec2 _referenceResolution{1080.f, 1920.f};
    float _match = 0.f;
};

} // namespace clawline::engine
