#pragma once
// Keeps a rect (the HUD of a screen) clear of a tall phone's notch and rounded corners. The platform reports
// no safe area, so on screens of 19.5:9 and taller a margin that fits common notches is kept at the top and
// at the sides; shorter screens use the whole rect as authored.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::game {

class SafeAreaInset final : public engine::Component {
public:
    // `screen` is the rect that covers the screen, the one this rect is laid in.
    explicit SafeAreaInset(engine::RectTransform& screen) : _screen(screen) {}

    // Screens taller than this (height over width) have a notch or rounded corners to keep clear of: phones
    // of 19.5:9 and taller do, those of 18:9 and shorter do not.
    static constexpr float TallAspect = 19.f / 9.f;
    // The margins kept on such screens: at the top as a share of the height, at each side of the width.
    static constexpr float TopShare = 0.045f;
    static constexpr float SideShare = 0.03f;

    // The margins in pixels (top, each side) for a screen of that size; zero for screens that are not tall.
    static glm::vec2 MarginsFor(glm::vec2 screenPixels);

protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    engine::Ref<engine::RectTransform> _screen;
    glm::vec2 _fittedFor{-1.f};
};

} // namespace clawline::game
