/*
 * Compares ease curves with known values at a few points inside 0 to 1, then checks that each
 * listed ease starts at 0 and ends at 1.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

TEST(Eases, ValuesAtAFewPoints) {
    const struct {
        Ease ease;
        float t;
        float value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.8f, 1.0464506f},    {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.9845313f},
    };
    // InBack dips below 0 and OutBack rises above 1, so results must not be clamped. The two
    // mirror each other: at 0.5 they are 0.0876975 below 0 and above 1. OutBounce is built from
    // four parabolas, and 0.2, 0.5, 0.8 and 0.95 fall one in each.
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
    for (Ease ease :
         {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
          Ease::InCubic, Ease::OutCubic, Ease::OutQuart, Ease::InBack, Ease::OutBack, Ease::OutBounce}) {
        // The enum's number is printed to tell which ease failed.
        EXPECT_NEAR(EaseValue(ease, 0.f), 0.f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(EaseValue(ease, 1.f), 1.f, 1e-6f) << static_cast<int>(ease);
    }
}

} // namespace
} // namespace clawline::engine
