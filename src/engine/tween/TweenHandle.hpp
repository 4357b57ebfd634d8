#pragma once
// The handle shared by tweens and sequences: weak (a pool slot and a generation), so every call on the
// handle of a tween that has finished or been killed does nothing.
#include "engine/tween/TweenCore.hpp"

#include <functional>

namespace clawline::engine {

class GameObject;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) noexcept : _id(id) {}

    // The slot and generation this handle names.
    TweenId Id() const noexcept { return _id; }
    // True while the tween exists: it has neither finished nor been killed.
    bool IsActive() const;
    // True while the tween exists, is not paused and has not completed.
    bool IsPlaying() const;
    // Seconds played after the delay: of all loops, or of the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (infinite when endless), or of one loop.
    float Duration(bool includeLoops = true) const;
    // Loops finished so far.
    int CompletedLoops() const;
    // Stops the tween; with `complete` it first jumps to its end. Only OnKill (and with completion OnUpdate
    // and OnComplete) fire; an endless tween is just killed.
    void Kill(bool complete = false) const;
    // Jumps the tween to its end (OnUpdate and OnComplete fire) and ends it; endless tweens ignore it.
    void Complete() const;

protected:
    tweening::TweenCore* Core() const noexcept;
    void ApplyDelay(float seconds) const;
    void ApplyLink(GameObject& object) const;
    void ApplyPlay(bool playing) const;

    TweenId _id;
};

// The settings of tweens and sequences, each returning the handle so that calls chain.
template <typename Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Sets the easing curve (tweens start with OutQuad, sequences with Linear).
    Self SetEase(Ease ease) const {
        return Change([&](auto& core) { core.motion.ease = ease; });
    }
    // Plays `loops` times (-1: endless, 0: once), restarting, going back and forth, or adding the change
    // again.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return Change([&](auto& core) {
            core.motion.loops = loops == 0 ? 1 : loops;
            core.motion.loopType = type;
        });
    }
    // Waits before playing; a sequence's delay is an interval at its start, repeated with each loop.
    Self SetDelay(float seconds) const {
        ApplyDelay(seconds);
        return Me();
    }
    // Makes the end an offset from the start value read when the tween starts.
    Self SetRelative(bool relative = true) const {
        return Change([&](auto& core) { core.motion.relative = relative; });
    }
    // Plays on real time (ignoring the time scale) when `unscaled`.
    Self SetUpdate(bool unscaled) const {
        return Change([&](auto& core) { core.motion.unscaled = unscaled; });
    }
    // Chooses the update (normal or late) and the clock.
    Self SetUpdate(UpdateType type, bool unscaled = false) const {
        return Change([&](auto& core) {
            core.motion.updateType = type;
            core.motion.unscaled = unscaled;
        });
    }
    // Plays after the components' LateUpdate.
    Self SetUpdateLate() const {
        return Change([&](auto& core) { core.motion.updateType = UpdateType::Late; });
    }
    // Multiplies the tween's time.
    Self SetTimeScale(float scale) const {
        return Change([&](auto& core) { core.motion.timeScale = scale; });
    }
    // Kills the tween, without callbacks, when the object is destroyed.
    Self Link(GameObject& object) const {
        ApplyLink(object);
        return Me();
    }
    // Resumes a paused tween (tweens play on their own once made).
    Self Play() const {
        ApplyPlay(true);
        return Me();
    }
    // Holds the tween where it is.
    Self Pause() const {
        ApplyPlay(false);
        return Me();
    }

    // Once, when the tween first plays (after its delay).
    Self OnStart(std::function<void()> f) const { return Set(&tweening::Motion::onStart, std::move(f)); }
    // Whenever the tween starts playing (after its delay, and after a pause).
    Self OnPlay(std::function<void()> f) const { return Set(&tweening::Motion::onPlay, std::move(f)); }
    // After each update that applied a value.
    Self OnUpdate(std::function<void()> f) const { return Set(&tweening::Motion::onUpdate, std::move(f)); }
    // Each time a loop finishes.
    Self OnStepComplete(std::function<void()> f) const {
        return Set(&tweening::Motion::onStepComplete, std::move(f));
    }
    // When the last loop finishes.
    Self OnComplete(std::function<void()> f) const {
        return Set(&tweening::Motion::onComplete, std::move(f));
    }
    // When the tween goes away (finished or killed; not when its linked object is destroyed).
    Self OnKill(std::function<void()> f) const { return Set(&tweening::Motion::onKill, std::move(f)); }

private:
    Self Me() const { return static_cast<const Self&>(*this); }
    template <typename F>
    Self Change(F&& change) const {
        if (tweening::TweenCore* core = Core()) {
            change(*core);
        }
        return Me();
    }
    Self Set(std::function<void()> tweening::Motion::*field, std::function<void()> f) const {
        if (tweening::TweenCore* core = Core()) {
            (core->motion.*field) = std::move(f);
        }
        return Me();
    }
};

} // namespace clawline::engine
