#pragma once
// The easing curves of tweens and sequences: each maps a fraction of the way through a tween (0..1) to a
// fraction of the change (which may overshoot, as the panels' pop-in does).
#include <cstdint>

namespace clawline::engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InCubic,
    OutCubic,
    OutQuart,
    InBack,
    OutBack,
    OutBounce,
};

// The eased fraction for `t` in [0, 1].
float EaseValue(Ease ease, float t) noexcept;

} // namespace clawline::engine
