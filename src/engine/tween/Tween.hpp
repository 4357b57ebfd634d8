#pragma once
// Tweens move a value from where it is to an end over a duration, and sequences lay tweens, intervals and
// callbacks out on one timeline. Both play on their own once made and read like the game's sentences:
//
//   auto s = Tweens::Sequence().Link(gameObject());
//   s.Append(Tween::ScaleX(_banner, 1.f, 0.4f))
//    .Append(Tween::ScaleY(_backgroundImage, 1.f, 0.4f).SetEase(Ease::OutBack))
//    .AppendInterval(0.25f);
//
// Our own library (see TweenManager.hpp for why): sequence timings here are exactly the ones the game's
// animations were tuned with.
#include "engine/tween/TweenHandle.hpp"
#include "engine/tween/TweenTargets.hpp"

#include <vector>

namespace clawline::engine {

class Tween;

namespace tweening {

// How a shortcut reads and writes its target (filled by the templates below).
struct AccessorSpec {
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    ObjectHandle guard;
    ValueKind kind = ValueKind::Linear;
    std::uint8_t mask = 0xF;
    bool fixedStart = false;
    glm::vec4 start{0.f};
    glm::vec4 end{0.f};
};

// Makes a tween that goes through an accessor.
Tween MakeAccessorTween(AccessorSpec spec, float duration);

} // namespace tweening

class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;

    // Tweens whatever `getter` reads and `setter` writes to `end` (floats, vectors, colours, rotations).
    template <TweenValue T, typename Getter, typename Setter>
    requires std::invocable<Getter> && std::invocable<Setter, T>
    static Tween To(Getter getter, Setter setter, T end, float duration) {
        tweening::AccessorSpec spec;
        spec.get = [getter = std::move(getter)]() mutable {
            return tweening::Pack(static_cast<T>(getter()));
        };
        spec.set = [setter = std::move(setter)](const glm::vec4& v) mutable {
            setter(tweening::Unpack<T>(v));
        };
        spec.kind = std::same_as<T, glm::quat> ? tweening::ValueKind::Quat : tweening::ValueKind::Linear;
        spec.end = tweening::Pack(end);
        return tweening::MakeAccessorTween(std::move(spec), duration);
    }
    // Tweens a value with no target from `from` to `to`, handing each value to `onUpdate`.
    template <TweenValue T>
    static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onUpdate) {
        tweening::AccessorSpec spec;
        spec.set = [onUpdate = std::move(onUpdate)](const glm::vec4& v) {
            if (onUpdate) {
                onUpdate(tweening::Unpack<T>(v));
            }
        };
        spec.kind = std::same_as<T, glm::quat> ? tweening::ValueKind::Quat : tweening::ValueKind::Linear;
        spec.fixedStart = true;
        spec.start = tweening::Pack(from);
        spec.end = tweening::Pack(to);
        return tweening::MakeAccessorTween(std::move(spec), duration);
    }

    // Moves the world position.
    static Tween Move(TransformTarget target, glm::vec3 end, float duration);
    static Tween MoveX(TransformTarget target, float end, float duration);
    static Tween MoveY(TransformTarget target, float end, float duration);
    static Tween MoveZ(TransformTarget target, float end, float duration);
    // Moves the position relative to the parent.
    static Tween LocalMove(TransformTarget target, glm::vec3 end, float duration);
    static Tween LocalMoveX(TransformTarget target, float end, float duration);
    static Tween LocalMoveY(TransformTarget target, float end, float duration);
    static Tween LocalMoveZ(TransformTarget target, float end, float duration);
    // Turns the world rotation to Euler angles in degrees.
    static Tween Rotate(TransformTarget target, glm::vec3 end, float duration,
                        RotateMode mode = RotateMode::Fast);
    // Turns the local rotation to Euler angles in degrees.
    static Tween LocalRotate(TransformTarget target, glm::vec3 end, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Scales the local scale, uniformly or per axis.
    static Tween Scale(TransformTarget target, float end, float duration);
    static Tween Scale(TransformTarget target, glm::vec3 end, float duration);
    static Tween ScaleX(TransformTarget target, float end, float duration);
    static Tween ScaleY(TransformTarget target, float end, float duration);
    static Tween ScaleZ(TransformTarget target, float end, float duration);
    // Jumps to a world position in `jumps` hops of height `power`.
    static Tween Jump(TransformTarget target, glm::vec3 end, float power, int jumps, float duration);
    // Jumps to a local position.
    static Tween LocalJump(TransformTarget target, glm::vec3 end, float power, int jumps, float duration);
    // Shakes the local position and comes back to it.
    static Tween ShakePosition(TransformTarget target, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakePosition(TransformTarget target, float duration, float strength = 1.f, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    // Shakes the local rotation (strength in degrees) and comes back to it.
    static Tween ShakeRotation(TransformTarget target, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);
    static Tween ShakeRotation(TransformTarget target, float duration, float strength = 90.f,
                               int vibrato = 10, float randomness = 90.f, bool fadeOut = true);
    // Moves the world position along a Catmull-Rom curve through the waypoints at constant speed.
    static Tween Path(TransformTarget target, const std::vector<glm::vec3>& waypoints, float duration,
                      int resolution = 10);
    // Moves the local position along a curve through the waypoints.
    static Tween LocalPath(TransformTarget target, const std::vector<glm::vec3>& waypoints, float duration,
                           int resolution = 10);

    // Moves a rect transform's anchored position (both axes, or one).
    template <typename S>
    requires HasAnchoredPosition<tweening::TargetOf<S>>
    static Tween AnchorPos(S&& target, glm::vec2 end, float duration) {
        return Anchored(tweening::Deref(target), tweening::Pack(end), 0x3, duration);
    }
    template <typename S>
    requires HasAnchoredPosition<tweening::TargetOf<S>>
    static Tween AnchorPosX(S&& target, float end, float duration) {
        return Anchored(tweening::Deref(target), glm::vec4(end, 0.f, 0.f, 0.f), 0x1, duration);
    }
    template <typename S>
    requires HasAnchoredPosition<tweening::TargetOf<S>>
    static Tween AnchorPosY(S&& target, float end, float duration) {
        return Anchored(tweening::Deref(target), glm::vec4(0.f, end, 0.f, 0.f), 0x2, duration);
    }
    // Changes a rect transform's size.
    template <typename S>
    requires HasSizeDelta<tweening::TargetOf<S>>
    static Tween Size(S&& target, glm::vec2 end, float duration) {
        using T = tweening::TargetOf<S>;
        return Through<glm::vec2>(
            tweening::Deref(target), [](T& t) { return glm::vec2(t.SizeDelta()); },
            [](T& t, glm::vec2 v) { t.SetSizeDelta(v); }, tweening::Pack(end), 0x3, duration);
    }
    // Fades a canvas group's alpha, or only the alpha of a colour.
    template <typename S>
    requires HasAlpha<tweening::TargetOf<S>> || HasColor<tweening::TargetOf<S>>
    static Tween Fade(S&& target, float end, float duration) {
        using T = tweening::TargetOf<S>;
        if constexpr (HasAlpha<T>) {
            return Through<float>(
                tweening::Deref(target), [](T& t) { return static_cast<float>(t.Alpha()); },
                [](T& t, float v) { t.SetAlpha(v); }, tweening::Pack(end), 0x1, duration);
        } else {
            return Through<glm::vec4>(
                tweening::Deref(target), [](T& t) { return glm::vec4(t.Color()); },
                [](T& t, glm::vec4 v) { t.SetColor(v); }, glm::vec4(0.f, 0.f, 0.f, end), 0x8, duration);
        }
    }
    // Changes all four channels of a colour.
    template <typename S>
    requires HasColor<tweening::TargetOf<S>>
    static Tween Color(S&& target, glm::vec4 end, float duration) {
        using T = tweening::TargetOf<S>;
        return Through<glm::vec4>(
            tweening::Deref(target), [](T& t) { return glm::vec4(t.Color()); },
            [](T& t, glm::vec4 v) { t.SetColor(v); }, end, 0xF, duration);
    }
    // Changes a material's base colour.
    template <typename S>
    requires HasBaseColor<tweening::TargetOf<S>>
    static Tween BaseColor(S&& target, glm::vec4 end, float duration) {
        using T = tweening::TargetOf<S>;
        return Through<glm::vec4>(
            tweening::Deref(target), [](T& t) { return glm::vec4(t.BaseColor()); },
            [](T& t, glm::vec4 v) { t.SetBaseColor(v); }, end, 0xF, duration);
    }
    // Changes a material's emission colour.
    template <typename S>
    requires HasEmissionColor<tweening::TargetOf<S>>
    static Tween EmissionColor(S&& target, glm::vec4 end, float duration) {
        using T = tweening::TargetOf<S>;
        return Through<glm::vec4>(
            tweening::Deref(target), [](T& t) { return glm::vec4(t.EmissionColor()); },
            [](T& t, glm::vec4 v) { t.SetEmissionColor(v); }, end, 0xF, duration);
    }

private:
    template <typename T>
    static Tween Anchored(T& target, glm::vec4 end, std::uint8_t mask, float duration) {
        return Through<glm::vec2>(
            target, [](T& t) { return glm::vec2(t.AnchoredPosition()); },
            [](T& t, glm::vec2 v) { t.SetAnchoredPosition(v); }, end, mask, duration);
    }

    // A tween of one of the target's values; `mask` names the components written.
    template <TweenValue V, typename T, typename Get, typename Set>
    static Tween Through(T& target, Get get, Set set, glm::vec4 end, std::uint8_t mask, float duration) {
        T* object = &target;
        tweening::AccessorSpec spec;
        spec.get = [object, get] { return tweening::Pack(static_cast<V>(get(*object))); };
        spec.set = [object, set](const glm::vec4& v) { set(*object, tweening::Unpack<V>(v)); };
        spec.guard = tweening::GuardOf(target);
        spec.mask = mask;
        spec.end = end;
        return tweening::MakeAccessorTween(std::move(spec), duration);
    }
};

// A timeline of tweens, intervals and callbacks. Build it completely before its first update.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // Adds a tween after the latest end of anything in the sequence.
    Sequence Append(const TweenHandle& tween) const;
    // Adds a tween that starts with the item added last.
    Sequence Join(const TweenHandle& tween) const;
    // Adds a tween starting at `at` seconds (plus its own delay).
    Sequence Insert(float at, const TweenHandle& tween) const;
    // Shifts everything later by the tween's length and puts the tween at the start.
    Sequence Prepend(const TweenHandle& tween) const;
    // Adds a pause at the end.
    Sequence AppendInterval(float seconds) const;
    // Adds a pause at the start, shifting everything later.
    Sequence PrependInterval(float seconds) const;
    // Calls `callback` when the playhead reaches the current end.
    Sequence AppendCallback(std::function<void()> callback) const;
    // Calls `callback` when the playhead reaches `at` seconds.
    Sequence InsertCallback(float at, std::function<void()> callback) const;
};

// The whole tween library at once.
class Tweens {
public:
    // Makes an empty sequence that plays on its own once built.
    static engine::Sequence Sequence();
    // Kills every tween and sequence (with `complete`, completing the finite ones first).
    static void KillAll(bool complete = false);
};

} // namespace clawline::engine
