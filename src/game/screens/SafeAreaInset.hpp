#pragma once
// Keeps a rect (the HUD of a screen) clear of a tall phone's notch and rounded corners. A web page hands over
// the browser's safe-area insets, and those are kept; elsewhere the platform reports no safe area, so on
// screens of 19.5:9 and taller a margin that fits common notches is kept at the top and at the sides, and one
// for the home bar at the bottom; shorter screens use the whole rect as authored.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace clawline::game {

class SafeAreaInset final : public engine::Component {
public:
    // `screen` is the rect that covers the screen, the one this rect is laid in.
    explicit SafeAreaInset(engine::RectTransform& screen) : _screen(screen) {}

    // Screens taller than this (height over width) have a notch or rounded corners to keep clear of: phones
    // of 19.5:9 and taller do, those of 18:9 and shorter do not.
    static constexpr float TallAspect = 19.f / 9.f;
    // The margins kept on such screens: at the top and the bottom as shares of the height, at each side of
    // the width.
    static constexpr float TopShare = 0.045f;
    static constexpr float SideShare = 0.03f;
    static constexpr float BottomShare = 0.03f;

    // The margins in pixels (top, each side, bottom) for a screen of that size: the page's insets when it
    // gave them, else the tall screens' guess (zero for screens that are not tall).
    static glm::vec3 MarginsFor(glm::vec2 screenPixels);
    // The insets the page reports, in drawing pixels (top, right, bottom, left); negative values count as 0.
    static void SetPageInsets(const glm::vec4& pixels);
    static void ForgetPageInsets();

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    engine::Ref<engine::RectTransform> _screen;
    glm::vec2 _fittedFor{-1.f};
    int _fittedGeneration = -1;
    static inline std::optional<glm::vec4> _pageInsets;
    static inline int _insetsGeneration = 0;
};

} // namespace clawline::game
