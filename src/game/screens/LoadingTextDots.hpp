#pragma once
// The dots after "LOADING" on both loading screens: each rests high, drops to the line and bounces back,
// one after the other, for as long as the screen asks.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <vector>

namespace clawline::game {

using LoadingDots = std::vector<engine::Ref<engine::RectTransform>>;

class LoadingTextDots {
public:
    static constexpr float LoadingTextDotsInitialYPos = 150.f;
    static constexpr float DropTime = 0.4f;
    static constexpr float DotInterval = 0.05f;

    // Takes the dots as authored, in their bouncing order.
    static LoadingDots From(const std::vector<engine::RectTransform*>& dots);
    // Puts every dot back at its resting height; x stays.
    static void ResetDots(const LoadingDots& dots);
    // Kills `sequence` without completing it and starts the endless bounce in its place, linked to `owner`.
    static void StartLoadingTextAnimation(engine::TweenHandle& sequence, const LoadingDots& dots,
                                          engine::GameObject& owner);
};

} // namespace clawline::game
