#pragma once
// The opening and closing animations every frame chooses from. They run on real time, so a frame still opens
// and closes while the game is paused.
#include "engine/tween/Ease.hpp"

#include <glm/glm.hpp>

#include <functional>

namespace clawline::game {

class TarqUIFrameBase;

enum class AnimationTypes : int {
    None = 0,
    ShrinkToCenter = 1,
    FadeInOut = 2,
    SlideLeft = 3,
    SlideTop = 4,
    SlideRight = 5,
    SlideBottom = 6,
};

enum class SlideAnimationDirection : int {
    BottomLeft = 0,
    Left = 1,
    TopLeft = 2,
    Top = 3,
    TopRight = 4,
    Right = 5,
    BottomRight = 6,
    Bottom = 7,
};

class UITweenAnimations {
public:
    // Runs one opening or closing of a frame: the before-step, the animation, the after-step, then (closing)
    // the frame is hidden. An unknown type runs the before-step only.
    static void DoAnimate(TarqUIFrameBase& uiFrameToAnimate, float animationDuration, bool isOpening,
                          const std::function<void()>& doBeforeAnimation,
                          std::function<void()> doAfterAnimation, AnimationTypes animationType,
                          engine::Ease easeType);

    // The angle in degrees, counter-clockwise from +x, of the off-screen point of a slide direction.
    static float AngleOf(SlideAnimationDirection direction);
    // Where a frame sliding in that direction starts (opening) or ends (closing): one diagonal of a screen
    // of `screenSize` pixels away.
    static glm::vec2 OffScreenPoint(SlideAnimationDirection direction, glm::vec2 screenSize);

private:
    static void Shrink(TarqUIFrameBase& frame, float duration, bool isOpening, std::function<void()> after,
                       engine::Ease ease);
    static void Fade(TarqUIFrameBase& frame, float duration, bool isOpening, std::function<void()> after,
                     engine::Ease ease);
    static void Slide(TarqUIFrameBase& frame, float duration, bool isOpening, std::function<void()> after,
                      engine::Ease ease, SlideAnimationDirection direction);
};

} // namespace clawline::game
