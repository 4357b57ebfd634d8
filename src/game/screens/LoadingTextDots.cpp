/*
 * Bounces a row of dots with one endless sequence whose handle the caller keeps. ResetDots is a
 * separate step: StartLoadingTextAnimation moves the dots from wherever they stand, so the resting
 * height has to be set first.
 */
#include "game/screens/LoadingTextDots.hpp"

#include "engine/tween/Tween.hpp"

namespace clawline::game {

LoadingDots LoadingTextDots::From(const std::vector<engine::RectTransform*>& dots) {
    return LoadingDots(dots.begin(), dots.end());
}

void LoadingTextDots::ResetDots(const LoadingDots& dots) {
    for (const auto& dot : dots) {
        if (engine::RectTransform* rect = dot.Get()) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, LoadingTextDotsInitialYPos});
        }
    }
}

void LoadingTextDots::StartLoadingTextAnimation(engine::TweenHandle& sequence, const LoadingDots& dots,
                                                engine::GameObject& owner) {
    // The kill leaves the dots at whatever height they had reached; only ResetDots brings them
    // back to 150.
    sequence.Kill(false);
    const engine::Sequence bounce = engine::Tweens::Sequence().Link(owner);
    float delay = 0.f;
    for (const auto& dot : dots) {
        if (engine::RectTransform* rect = dot.Get()) {
            // Inserted at the start, each after its own delay: the dots all begin together, 0.05 s apart.
            bounce.Insert(0.f, engine::Tween::AnchorPosY(*rect, 0.f, DropTime)
                                   .SetEase(engine::Ease::InSine)
                                   .SetLoops(2, engine::LoopType::Yoyo)
                                   .SetDelay(delay));
        }
        // The delay grows even for a dot that is gone, so the third still starts at 0.10 s without
        // the second.
        delay += DotInterval;
    }
    sequence = bounce.SetLoops(-1);
}

} // namespace clawline::game
