/*
 * Measures how different two sRGB colours look to a person with a given colour vision.
 * ColourDifference runs each colour through SeenWith, which applies the vision's matrix in linear
 * light, then through ToLab, and compares the two results with DeltaE2000. Channels are expected
 * in 0 to 1. The functions keep no state beyond constant matrices, so they can be called in any
 * order.
 */
#pragma once
// How far apart two colours look: CIE ΔE2000 on sRGB colours, with the common colour-blind visions simulated
// (Machado, Oliveira and Fernandes' full-strength matrices on linear light).
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace clawline::game {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };
// Has to be extended by hand when the enum gains a value.
inline constexpr std::array<Vision, 4> AllVisions{Vision::Normal, Vision::Deuteranopia, Vision::Protanopia,
                                                  Vision::Tritanopia};

// The enum value is the index, so the names must stay in enum order: Protanopia is 2 and gives
// "protanopia". The returned pointer outlives the local array because it points to a string
// literal.
inline const char* VisionName(Vision vision) {
    constexpr std::array<const char*, 4> names{"normal", "deuteranopia", "protanopia", "tritanopia"};
    return names[static_cast<std::size_t>(vision)];
}

// A straight line near black and a power curve above it; 0.5 becomes about 0.214.
inline float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float ToSrgb(float c) {
    // The vision matrices can leave the displayable range: pure blue gets a red of -0.204868 under
    // protanopia, which becomes 0 here.
    c = std::clamp(c, 0.f, 1.f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

// The sRGB colour as someone with that vision sees it.
inline glm::vec3 SeenWith(Vision vision, glm::vec3 srgb) {
    // Rows of the matrices, as glm takes columns: transposed below.
    static const glm::mat3 deuteranopia = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, //
                                                                   0.280085f, 0.672501f, 0.047413f,  //
                                                                   -0.011820f, 0.042940f, 0.968881f));
    // As in the other two matrices, each row adds up to 1 within rounding, so greys and white keep
    // their colour.
    static const glm::mat3 protanopia = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, //
                                                                 0.114503f, 0.786281f, 0.099216f,  //
                                                                 -0.003882f, -0.048116f, 1.051998f));
    static const glm::mat3 tritanopia = glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f, //
                                                                 -0.078411f, 0.930809f, 0.147602f,  //
                                                                 0.004733f, 0.691367f, 0.303900f));
    const glm::mat3* matrix = vision == Vision::Deuteranopia ? &deuteranopia
                              : vision == Vision::Protanopia ? &protanopia
                              : vision == Vision::Tritanopia ? &tritanopia
                                                             : nullptr;
    // Normal vision returns the input untouched, with no clamping or rounding from a round trip.
    if (!matrix) {
        return srgb;
    }
    const glm::vec3 seen = *matrix * glm::vec3(ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b));
    return {ToSrgb(seen.r), ToSrgb(seen.g), ToSrgb(seen.b)};
}

// CIE L*a*b* of an sRGB colour (D65 white).
inline glm::vec3 ToLab(glm::vec3 srgb) {
    const glm::vec3 l{ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
    // Dividing by the white point brings white to about (1, 1, 1), hence L = 100 with a and b near
    // 0. Y needs no division because its weights already add up to 1.
    const glm::vec3 xyz{(0.4124f * l.r + 0.3576f * l.g + 0.1805f * l.b) / 0.95047f,
                        0.2126f * l.r + 0.7152f * l.g + 0.0722f * l.b,
                        (0.0193f * l.r + 0.1192f * l.g + 0.9505f * l.b) / 1.08883f};
    // The straight part avoids the cube root's endless slope at zero. Both parts meet at 24/116,
    // and f(0) = 16/116 makes L exactly 0 for black.
    const auto f = [](float t) {
        return t > 216.f / 24389.f ? std::cbrt(t) : (24389.f / 27.f * t + 16.f) / 116.f;
    };
    const glm::vec3 fx{f(xyz.x), f(xyz.y), f(xyz.z)};
    return {116.f * fx.y - 16.f, 500.f * (fx.x - fx.y), 200.f * (fx.y - fx.z)};
}

// CIEDE2000 between two Lab colours.
inline float DeltaE2000(glm::vec3 lab1, glm::vec3 lab2) {
    constexpr double pi = 3.14159265358979323846;
    const auto rad = [](double degrees) { return degrees * pi / 180.0; };
    // Takes b before a, as atan2 does, and returns degrees from 0 up to 360: b = -1 with a = 0
    // gives 270.
    const auto hue = [](double b, double a) {
        const double h = std::atan2(b, a) * 180.0 / pi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double c1 = std::hypot(lab1.y, lab1.z), c2 = std::hypot(lab2.y, lab2.z);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis by up to half for near-greys and hardly at all for strong colours; at a
    // mean chroma of 25 g is about 0.146.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * lab1.y, a2 = (1.0 + g) * lab2.y;
    const double c1p = std::hypot(a1, lab1.z), c2p = std::hypot(a2, lab2.z);
    const double h1 = hue(lab1.z, a1), h2 = hue(lab2.z, a2);
    double dh = 0.0;
    // A grey has no hue, and its angle comes out as 0. The plain sum then yields the other
    // colour's hue, and the hue difference stays 0.
    double hMean = h1 + h2;
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        // Goes the short way round the circle: from 350 to 10 degrees is +20, not -340, and the
        // mean hue below becomes 0 rather than 180.
        dh = dh > 180.0 ? dh - 360.0 : dh < -180.0 ? dh + 360.0 : dh;
        hMean = std::abs(h1 - h2) <= 180.0 ? (h1 + h2) / 2.0
                : h1 + h2 < 360.0          ? (h1 + h2 + 360.0) / 2.0
                                           : (h1 + h2 - 360.0) / 2.0;
    }
    const double dL = lab2.x - lab1.x, dC = c2p - c1p;
    // Turns the angle into a length comparable with dC. Its sign matters, because the last term
    // multiplies the two.
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh) / 2.0);
    const double lMean = (lab1.x + lab2.x) / 2.0, cMeanP = (c1p + c2p) / 2.0;
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
    // A bell curve around hue 275: 30 degrees at its peak, fading quickly to either side, so the
    // rotation term matters mainly for blues.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cMeanP, 7.0);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cMeanP, sh = 1.0 + 0.015 * cMeanP * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return static_cast<float>(std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) +
                                        std::pow(dH / sh, 2.0) + rt * (dC / sc) * (dH / sh)));
}

// ΔE2000 between two sRGB colours as seen with that vision.
inline float ColourDifference(glm::vec3 a, glm::vec3 b, Vision vision) {
    return DeltaE2000(ToLab(SeenWith(vision, a)), ToLab(SeenWith(vision, b)));
}

} // namespace clawline::game
