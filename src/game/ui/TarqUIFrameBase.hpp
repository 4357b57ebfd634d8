#pragma once
// A screen-sized piece of UI opened and closed by the UI manager: a panel, a popup or an overlay. Opening
// runs DoBeforeOpening, the opening animation, then DoAfterOpening; closing the same with the closing hooks,
// after which the frame is hidden. Overrides call the base first: the base raises the events the manager
// listens to.
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/ui/TarqFrameParameterBase.hpp"
#include "game/ui/UITweenAnimations.hpp"

#include <cstdint>
#include <string>

namespace clawline::game {

struct FrameAnimationSettings {
    AnimationTypes OpeningAnimationType = AnimationTypes::None;
    AnimationTypes ClosingAnimationType = AnimationTypes::None;
    engine::Ease openingEaseType = engine::Ease::Linear;
    float openingAnimationDuration = 0.2f;
    engine::Ease closingEaseType = engine::Ease::Linear;
    float closingAnimationDuration = 0.2f;
};

class TarqUIFrameBase : public engine::Component {
public:
    engine::Event<> OpenStarted;
    engine::Event<> Opened;
    engine::Event<> CloseStarted;
    engine::Event<> Closed;

    // Starts opening; without parameters the frame keeps those of its last opening.
    void Open(FrameParameters parameters = nullptr);
    // Starts closing.
    void Close();

    // Called once by the UI manager before the frame is first hidden.
    virtual void Initialize();
    virtual void OnShutdown() {}

    engine::CanvasGroup* FadeGroup() const noexcept { return _fadeGroup.Get(); }
    void SetFadeGroup(engine::CanvasGroup* group) noexcept { _fadeGroup = group; }
    engine::RectTransform* FrameRect() const noexcept { return _frameRect.Get(); }
    FrameAnimationSettings& Animation() noexcept { return _animation; }
    const FrameParameters& Parameters() const noexcept { return _frameParameters; }
    // Counts openings; a closing that finishes after a new opening began leaves the frame shown.
    std::uint64_t OpenCount() const noexcept { return _openCount; }
    // Kills the animation still running, without its callbacks, and keeps the new one.
    void SetRunningAnimation(engine::TweenHandle animation) {
        _runningAnimation.Kill(false);
        _runningAnimation = animation;
    }

protected:
    virtual void DoBeforeOpening();
    virtual void DoBeforeClosing();
    virtual void DoAfterOpening();
    virtual void DoAfterClosing();
    virtual void ResetFrame() {}

    // The parameters of the last opening as the frame's own type (null when none or another type).
    template <typename T>
    T* ParametersAs() const {
        return dynamic_cast<T*>(_frameParameters.get());
    }

private:
    engine::Ref<engine::CanvasGroup> _fadeGroup;
    engine::Ref<engine::RectTransform> _frameRect;
    FrameAnimationSettings _animation;
    FrameParameters _frameParameters;
    std::uint64_t _openCount = 0;
    engine::TweenHandle _runningAnimation;
};

// The three layers; each frame names its key.
class TarqPanelBase : public TarqUIFrameBase {
public:
    virtual std::string ContextKey() const = 0;
};

class TarqPopupBase : public TarqUIFrameBase {
public:
    virtual std::string ContextKey() const = 0;
    // Whether a click on the background blocker closes this popup.
    bool UseBackgroundClose() const noexcept { return _useBackgroundClose; }
    void SetUseBackgroundClose(bool use) noexcept { _useBackgroundClose = use; }

private:
    bool _useBackgroundClose = true;
};

class TarqOverlayBase : public TarqUIFrameBase {
public:
    virtual std::string ContextKey() const = 0;
};

} // namespace clawline::game
