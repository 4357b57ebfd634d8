/*
 * Wraps each opening and closing in a pair of hooks: the before hook raises the started event, the
 * animation plays, and the after hook raises the finished event. Whoever drives the frame follows
 * it through these events. Initialize fetches the rect and the fade group, so their getters can
 * give null before it has run.
 */
#include "game/ui/TarqUIFrameBase.hpp"

#include "engine/scene/GameObject.hpp"

namespace clawline::game {

void TarqUIFrameBase::Initialize() {
    _frameRect = gameObject().GetComponent<engine::RectTransform>();
    // A group set earlier through SetFadeGroup wins over one found on the object.
    if (!_fadeGroup) {
        _fadeGroup = gameObject().GetComponent<engine::CanvasGroup>();
    }
}

void TarqUIFrameBase::Open(FrameParameters parameters) {
    if (parameters) {
        _frameParameters = std::move(parameters);
    }
    ++_openCount;
    UITweenAnimations::DoAnimate(
        *this, _animation.openingAnimationDuration, true, [this] { DoBeforeOpening(); },
        [frame = engine::Ref<TarqUIFrameBase>(this)] {
            // The frame can be destroyed while its animation runs; the completion then finds
            // nothing and does nothing.
            if (TarqUIFrameBase* alive = frame.Get()) {
                alive->DoAfterOpening();
            }
        },
        _animation.OpeningAnimationType, _animation.openingEaseType);
}

void TarqUIFrameBase::Close() {
    UITweenAnimations::DoAnimate(
        *this, _animation.closingAnimationDuration, false, [this] { DoBeforeClosing(); },
        [frame = engine::Ref<TarqUIFrameBase>(this)] {
            if (TarqUIFrameBase* alive = frame.Get()) {
                alive->DoAfterClosing();
            }
        },
        _animation.ClosingAnimationType, _animation.closingEaseType);
}

void TarqUIFrameBase::DoBeforeOpening() {
    // Runs before the event, so OpenStarted listeners find the frame already reset.
    ResetFrame();
    OpenStarted.Raise();
}

void TarqUIFrameBase::DoBeforeClosing() {
    CloseStarted.Raise();
}
void TarqUIFrameBase::DoAfterOpening() {
    Opened.Raise();
}
void TarqUIFrameBase::DoAfterClosing() {
    Closed.Raise();
}

} // namespace clawline::game
