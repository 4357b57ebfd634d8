/*
 * Turns the progress of a tween into an eased fraction, using one stateless formula per curve.
 * EaseValue settles both ends first and then picks the curve, and only the bounce needs a helper
 * of its own.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>
#include <numbers>

namespace clawline::engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// With this constant OutBack peaks at about 1.1, near t = 0.58, before settling on 1.
constexpr float BackOvershoot = 1.70158f;

// Four arcs of one parabola, each shifted sideways and raised so that neighbours meet at 1. As k
// is d squared, the first arc reaches 1 exactly at t = 1 / 2.75.
float OutBounce(float t) noexcept {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) {
        return k * t * t;
    }
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t) noexcept {
    if (t == 0.f || t == 1.f) {
        return t; // exact ends, so that every tween lands on its end value
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * Pi / 2.f);
    case Ease::OutSine:
        return std::sin(t * Pi / 2.f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.f) / 2.f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.f;
        return u * u * u + 1.f;
    }
    case Ease::OutQuart: {
        const float u = t - 1.f;
        return 1.f - u * u * u * u;
    }
    case Ease::InBack:
        // Negative early on: t = 0.5 gives about -0.088, so the value first backs away from its
        // end.
        return t * t * ((BackOvershoot + 1.f) * t - BackOvershoot);
    case Ease::OutBack: {
        const float u = t - 1.f;
        return u * u * ((BackOvershoot + 1.f) * u + BackOvershoot) + 1.f;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    }
    // Reached only by a value outside the enum, which then plays as linear.
    return t;
}

} // namespace clawline::engine
