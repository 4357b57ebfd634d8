/*
 * Opens and closes UI frames by tweening scale, fade alpha or anchored position. DoAnimate drops
 * the frame's unfinished animation, runs the before-step, then hands the after-step to the helper
 * for the chosen type. The animated helpers activate an opening frame at once and store one tween
 * on it. That tween's completion runs the after-step and, for a closing, deactivates the frame.
 * The class keeps no state of its own; what must outlast a call lives on the frame or in the
 * completion callback.
 */
#include "game/ui/UITweenAnimations.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <cmath>

namespace clawline::game {
namespace {

// Pi / 180, because std::cos and std::sin take radians.
constexpr float DegreesToRadians = 0.017453292f;

// What runs when an animation completes: the after-step, and after a closing the frame goes out of sight
// (with `clearAlpha` its fade group at alpha 0), unless the after-step opened the frame again (a queued
// request for the same frame).
std::function<void()> Completion(TarqUIFrameBase& frame, bool isOpening, std::function<void()> after,
                                 bool clearAlpha) {
    // The callback outlives this call, so it holds a Ref and tests it twice: on entry, and again
    // after the after-step, which may destroy the frame.
    return [target = engine::Ref<TarqUIFrameBase>(frame), isOpening, clearAlpha, after = std::move(after)] {
        TarqUIFrameBase* alive = target.Get();
        if (!alive) {
            return;
        }
        // Read before the after-step so that a reopening shows as a changed count: 3 before and 4
        // after means the frame stays active, though this was a closing.
        const std::uint64_t openings = alive->OpenCount();
        after();
        if (isOpening || !target || target->OpenCount() != openings) {
            return;
        }
        if (engine::CanvasGroup* group = target->FadeGroup(); clearAlpha && group) {
            group->SetAlpha(0.f);
        }
        target->gameObject().SetActive(false);
    };
}

// A frame that has nothing to animate still takes its time.
engine::TweenHandle WaitFor(float duration, std::function<void()> complete) {
    // The null setter means no value is written; the tween serves as a timer that carries the
    // completion.
    return engine::Tween::Value(0.f, 1.f, duration, nullptr).SetUpdate(true).OnComplete(std::move(complete));
}

} // namespace

float UITweenAnimations::AngleOf(SlideAnimationDirection direction) {
    switch (direction) {
    case SlideAnimationDirection::BottomLeft:
        return 225.f;
    case SlideAnimationDirection::Left:
        return 180.f;
    case SlideAnimationDirection::TopLeft:
        return 135.f;
    case SlideAnimationDirection::Top:
        return 90.f;
    case SlideAnimationDirection::TopRight:
        return 45.f;
    case SlideAnimationDirection::Right:
        return 0.f;
    case SlideAnimationDirection::BottomRight:
        return 315.f;
    case SlideAnimationDirection::Bottom:
        return 270.f;
    }
    // Reached only by a value outside the enumeration, which then acts like Right.
    return 0.f;
}

glm::vec2 UITweenAnimations::OffScreenPoint(SlideAnimationDirection direction, glm::vec2 screenSize) {
    // The diagonal is at least as long as either side, so one distance serves all directions. On a
    // 1920 x 1080 screen it is about 2203, which puts Left near (-2203, 0) and Top near (0, 2203).
    const float distance = glm::length(screenSize);
    const float angle = AngleOf(direction) * DegreesToRadians;
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

void UITweenAnimations::DoAnimate(TarqUIFrameBase& uiFrameToAnimate, float animationDuration, bool isOpening,
                                  const std::function<void()>& doBeforeAnimation,
                                  std::function<void()> doAfterAnimation, AnimationTypes animationType,
                                  engine::Ease easeType) {
    // A frame closed while it still opens (or the other way round) drops the unfinished animation: two tweens
    // writing the same scale or alpha would fight.
    uiFrameToAnimate.SetRunningAnimation({});
    // Runs before a helper looks up the fade group, the rect or the screen size, so changes made
    // here are picked up.
    doBeforeAnimation();
    switch (animationType) {
    case AnimationTypes::None:
        // Here the active state is set before the after-step, the reverse of an animated closing.
        // An after-step that reopens the frame is therefore not undone.
        uiFrameToAnimate.gameObject().SetActive(isOpening);
        doAfterAnimation();
        return;
    case AnimationTypes::ShrinkToCenter:
        Shrink(uiFrameToAnimate, animationDuration, isOpening, std::move(doAfterAnimation), easeType);
        return;
    case AnimationTypes::FadeInOut:
        Fade(uiFrameToAnimate, animationDuration, isOpening, std::move(doAfterAnimation), easeType);
        return;
    case AnimationTypes::SlideLeft:
        Slide(uiFrameToAnimate, animationDuration, isOpening, std::move(doAfterAnimation), easeType,
              SlideAnimationDirection::Left);
        return;
    case AnimationTypes::SlideTop:
        Slide(uiFrameToAnimate, animationDuration, isOpening, std::move(doAfterAnimation), easeType,
              SlideAnimationDirection::Top);
        return;
    case AnimationTypes::SlideRight:
        Slide(uiFrameToAnimate, animationDuration, isOpening, std::move(doAfterAnimation), easeType,
              SlideAnimationDirection::Right);
        return;
    case AnimationTypes::SlideBottom:
        Slide(uiFrameToAnimate, animationDuration, isOpening, std::move(doAfterAnimation), easeType,
              SlideAnimationDirection::Bottom);
        return;
    }
}

void UITweenAnimations::Shrink(TarqUIFrameBase& frame, float duration, bool isOpening,
                               std::function<void()> after, engine::Ease ease) {
    engine::Transform& transform = frame.transform();
    if (isOpening) {
        // Set before activation so the frame does not appear at its old scale first. A closing
        // sets no starting scale.
        transform.SetLocalScale(glm::vec3(0.f));
        frame.gameObject().SetActive(true);
    }
    frame.SetRunningAnimation(engine::Tween::Scale(transform, isOpening ? 1.f : 0.f, duration)
                                  .SetEase(ease)
                                  .SetUpdate(true)
                                  .OnComplete(Completion(frame, isOpening, std::move(after), false)));
}

void UITweenAnimations::Fade(TarqUIFrameBase& frame, float duration, bool isOpening,
                             std::function<void()> after, engine::Ease ease) {
    engine::CanvasGroup* group = frame.FadeGroup();
    if (isOpening) {
        frame.gameObject().SetActive(true);
        if (group) {
            group->SetAlpha(0.f);
        }
    }
    // Built once for both paths below and moved into whichever runs. The true asks for alpha 0
    // again after the after-step, in case that step changed it.
    auto complete = Completion(frame, isOpening, std::move(after), true);
    if (!group) {
        // A frame without a canvas group cannot fade; it still opens and closes on time.
        frame.SetRunningAnimation(WaitFor(duration, std::move(complete)));
        return;
    }
    frame.SetRunningAnimation(engine::Tween::Fade(*group, isOpening ? 1.f : 0.f, duration)
                                  .SetEase(ease)
                                  .SetUpdate(true)
                                  .OnComplete(std::move(complete)));
}

void UITweenAnimations::Slide(TarqUIFrameBase& frame, float duration, bool isOpening,
                              std::function<void()> after, engine::Ease ease,
                              SlideAnimationDirection direction) {
    engine::RectTransform* rect = frame.FrameRect();
    // The screen as it is now: a resized window slides its frames from its new edge.
    const glm::vec2 screen(frame.gameObject().GetWorld().GetInput().ScreenSize());
    const glm::vec2 offScreen = OffScreenPoint(direction, screen);
    if (isOpening) {
        frame.gameObject().SetActive(true);
    }
    auto complete = Completion(frame, isOpening, std::move(after), false);
    if (!rect) {
        frame.SetRunningAnimation(WaitFor(duration, std::move(complete)));
        return;
    }
    // The direction names the side the frame comes from and leaves to, not its motion: opening
    // with Left starts at negative x and moves right to zero. Zero is the resting position, so a
    // frame placed elsewhere is moved there. A closing jumps to zero first and travels the full
    // distance even when it interrupts an opening.
    rect->SetAnchoredPosition(isOpening ? offScreen : glm::vec2(0.f));
    frame.SetRunningAnimation(
        engine::Tween::AnchorPos(*rect, isOpening ? glm::vec2(0.f) : offScreen, duration)
            .SetEase(ease)
            .SetUpdate(true)
            .OnComplete(std::move(complete)));
}

} // namespace clawline::game
