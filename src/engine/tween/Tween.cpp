/*
 * Turns the public tween calls into filled-in cores owned by the TweenManager. A shortcut such as
 * Move or Jump picks an accessor, a value kind and a component mask, and a helper creates the
 * core, writes these into its motion and returns a handle holding only the core's id. The handle's
 * methods resolve that id again on each call, so on a tween that is gone the queries give false or
 * zero and the changes do nothing. Tweens of arbitrary values come in through MakeAccessorTween,
 * with functions in place of a transform accessor.
 */
#include "engine/tween/Tween.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenValues.hpp"

namespace clawline::engine {

using tweening::Accessor;
using tweening::TweenCore;
using tweening::ValueKind;

namespace {

// Slot and generation together name the core; a handle keeps this pair instead of a pointer, so it
// has to go through the manager to reach the core.
TweenId IdOf(const TweenCore& core) noexcept {
    return {core.slot, core.generation};
}

// Common start of the transform tweens. It records the target's handle rather than its address,
// and leaves end, duration and the rest of the motion for the caller to fill in through the
// returned reference.
TweenCore& TransformCore(TransformTarget target, ValueKind kind, Accessor accessor) {
    TweenCore& core = TweenManager::Get().Create(kind);
    core.motion.accessor = accessor;
    core.motion.target = target.Get().Handle();
    return core;
}

// Serves the moves and scales. Only the end is given here, no start value; components outside the
// mask may hold anything in `end`, which is why the one-axis calls can leave zeros there.
Tween TransformTween(TransformTarget target, ValueKind kind, Accessor accessor, glm::vec4 end,
                     std::uint8_t mask, float duration) {
    TweenCore& core = TransformCore(target, kind, accessor);
    core.motion.end = end;
    core.motion.mask = mask;
    core.motion.duration = duration;
    return Tween(IdOf(core));
}

// Pairs with AxisMask, and both must get the same axis: for axis 1 and value 3 this gives (0, 3,
// 0, 0) and the mask is 1 << 1 = 2, so the zeros are not taken as ends for x and z.
glm::vec4 Axis(int axis, float value) noexcept {
    glm::vec4 v(0.f);
    v[axis] = value;
    return v;
}

std::uint8_t AxisMask(int axis) noexcept {
    return static_cast<std::uint8_t>(1u << axis);
}

Tween RotateTween(TransformTarget target, Accessor accessor, glm::vec3 end, float duration, RotateMode mode) {
    // Only LocalAxisAdd has a value kind of its own. The other modes share Euler, so the mode is
    // stored as well to tell them apart later.
    const ValueKind kind = mode == RotateMode::LocalAxisAdd ? ValueKind::AxisAdd : ValueKind::Euler;
    TweenCore& core = TransformCore(target, kind, accessor);
    core.motion.end = glm::vec4(end, 0.f);
    core.motion.rotateMode = mode;
    core.motion.duration = duration;
    return Tween(IdOf(core));
}

Tween JumpTween(TransformTarget target, Accessor accessor, glm::vec3 end, float power, int jumps,
                float duration) {
    TweenCore& core = TransformCore(target, ValueKind::Jump, accessor);
    core.motion.end = glm::vec4(end, 0.f);
    core.motion.mask = 0x7;
    core.motion.power = power;
    // At least one hop: a count of 0 or -2 becomes 1.
    core.motion.jumps = std::max(jumps, 1);
    core.motion.duration = duration;
    return Tween(IdOf(core));
}

Tween ShakeTween(TransformTarget target, ValueKind kind, float duration, glm::vec3 strength, int vibrato,
                 float randomness, bool fadeOut) {
    TweenManager& manager = TweenManager::Get();
    // Any kind other than ShakePosition gets the local rotation, so pass only the two shake kinds.
    const Accessor accessor =
        kind == ValueKind::ShakePosition ? Accessor::LocalPosition : Accessor::LocalRotation;
    TweenCore& core = TransformCore(target, kind, accessor);
    core.motion.duration = duration;
    core.motion.mask = 0x7;
    // Runs after the duration and mask are set, since BuildShake receives the core and has no
    // duration parameter of its own.
    tweening::BuildShake(core, strength, vibrato, randomness, fadeOut, manager);
    return Tween(IdOf(core));
}

// Copies the waypoints into the core, so the caller's vector need not outlive the call.
Tween PathTween(TransformTarget target, Accessor accessor, const std::vector<glm::vec3>& waypoints,
                float duration, int resolution) {
    TweenCore& core = TransformCore(target, ValueKind::Path, accessor);
    core.motion.duration = duration;
    core.motion.mask = 0x7;
    // Must be clamped before the table is reserved: a negative resolution cast to size_t would ask
    // for an enormous capacity.
    core.motion.resolution = std::max(resolution, 1);
    // Room for the start point and the distance table, so that starting the path allocates nothing.
    core.motion.points.reserve(waypoints.size() + 1);
    // Assigning within the reserved capacity does not reallocate, so the spare place for the start
    // point remains.
    core.motion.points.assign(waypoints.begin(), waypoints.end());
    // With 3 waypoints and a resolution of 10 this makes room for 3 * 10 + 1 = 31 entries.
    core.motion.table.reserve(waypoints.size() * static_cast<std::size_t>(core.motion.resolution) + 1);
    return Tween(IdOf(core));
}

} // namespace

TransformTarget::TransformTarget(GameObject& object) noexcept : _transform(&object.GetTransform()) {}
TransformTarget::TransformTarget(const Component& component) noexcept : _transform(&component.transform()) {}
// Only this form can be handed a null pointer, so it goes through Require and, unlike the two
// above, is not noexcept.
TransformTarget::TransformTarget(Transform* transform) : _transform(&Require(transform)) {}

// Null when there is no manager or the id no longer resolves. Callers use the result at once and
// do not keep it, as the core belongs to the manager.
TweenCore* TweenHandle::Core() const noexcept {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->Resolve(_id) : nullptr;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

// Narrower than IsActive: a paused or completed tween that still resolves is active but not
// playing.
bool TweenHandle::IsPlaying() const {
    const TweenCore* core = Core();
    return core && core->head.playing && !core->head.complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) {
        return 0.f;
    }
    // The head counts time across all loops; SplitLoops separates out the part that belongs to the
    // current loop.
    return includeLoops ? core->head.elapsed : tweening::SplitLoops(*core, core->head.elapsed).second;
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) {
        return 0.f;
    }
    return includeLoops ? core->motion.TotalDuration() : core->motion.duration;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* core = Core();
    return core ? core->head.completedLoops : 0;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenCore* core = Core()) {
        // Get is enough here, because a resolved core means that Find has just returned a manager.
        TweenManager::Get().Kill(*core, complete);
    }
}

void TweenHandle::Complete() const {
    if (TweenCore* core = Core()) {
        TweenManager::Get().Complete(*core);
    }
}

// Repeated calls differ by type. On a tween the new delay replaces the old one, while on a
// sequence each call adds another interval at the start: 0.5 given twice delays a tween by 0.5 and
// a sequence by 1.0.
void TweenHandle::ApplyDelay(float seconds) const {
    TweenCore* core = Core();
    if (!core) {
        return;
    }
    if (core->motion.IsSequence()) {
        TweenManager::Get().PrependInterval(*core, seconds);
    } else {
        core->motion.delay = seconds;
    }
}

void TweenHandle::ApplyLink(GameObject& object) const {
    if (TweenCore* core = Core()) {
        // A tween holds one link, so linking again replaces the earlier object.
        core->motion.link = object.Handle();
    }
}

void TweenHandle::ApplyPlay(bool playing) const {
    if (TweenCore* core = Core()) {
        if (playing) {
            TweenManager::Get().Play(*core);
        } else {
            TweenManager::Get().Pause(*core);
        }
    }
}

// Takes the spec by value so that its functions can be moved into the core. A spec from
// Tween::Value has no getter and relies on fixedStart and start instead, so those two must be
// carried over along with the end.
Tween tweening::MakeAccessorTween(AccessorSpec spec, float duration) {
    TweenCore& core = TweenManager::Get().Create(spec.kind);
    core.motion.get = std::move(spec.get);
    core.motion.set = std::move(spec.set);
    // The guard takes the field where transform tweens keep their target's handle. Specs made by
    // To and Value leave it at its default.
    core.motion.target = spec.guard;
    core.motion.mask = spec.mask;
    core.motion.fixedStart = spec.fixedStart;
    core.motion.start = spec.start;
    core.motion.end = spec.end;
    core.motion.duration = duration;
    return Tween(IdOf(core));
}

Tween Tween::Move(TransformTarget target, glm::vec3 end, float duration) {
    // Mask 0x7 selects x, y and z; the fourth component is only filler.
    return TransformTween(target, ValueKind::Linear, Accessor::Position, glm::vec4(end, 0.f), 0x7, duration);
}
Tween Tween::MoveX(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::Position, Axis(0, end), AxisMask(0), duration);
}
Tween Tween::MoveY(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::Position, Axis(1, end), AxisMask(1), duration);
}
Tween Tween::MoveZ(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::Position, Axis(2, end), AxisMask(2), duration);
}
Tween Tween::LocalMove(TransformTarget target, glm::vec3 end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalPosition, glm::vec4(end, 0.f), 0x7,
                          duration);
}
Tween Tween::LocalMoveX(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalPosition, Axis(0, end), AxisMask(0),
                          duration);
}
Tween Tween::LocalMoveY(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalPosition, Axis(1, end), AxisMask(1),
                          duration);
}
Tween Tween::LocalMoveZ(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalPosition, Axis(2, end), AxisMask(2),
                          duration);
}
Tween Tween::Rotate(TransformTarget target, glm::vec3 end, float duration, RotateMode mode) {
    return RotateTween(target, Accessor::Rotation, end, duration, mode);
}
Tween Tween::LocalRotate(TransformTarget target, glm::vec3 end, float duration, RotateMode mode) {
    return RotateTween(target, Accessor::LocalRotation, end, duration, mode);
}
Tween Tween::Scale(TransformTarget target, float end, float duration) {
    // Wrapping the number in a vec3 selects the vector overload: 1.5 becomes (1.5, 1.5, 1.5).
    // Passing the bare float would call this overload again without end.
    return Scale(target, glm::vec3(end), duration);
}
Tween Tween::Scale(TransformTarget target, glm::vec3 end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalScale, glm::vec4(end, 0.f), 0x7,
                          duration);
}
Tween Tween::ScaleX(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalScale, Axis(0, end), AxisMask(0),
                          duration);
}
Tween Tween::ScaleY(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalScale, Axis(1, end), AxisMask(1),
                          duration);
}
Tween Tween::ScaleZ(TransformTarget target, float end, float duration) {
    return TransformTween(target, ValueKind::Linear, Accessor::LocalScale, Axis(2, end), AxisMask(2),
                          duration);
}
Tween Tween::Jump(TransformTarget target, glm::vec3 end, float power, int jumps, float duration) {
    return JumpTween(target, Accessor::Position, end, power, jumps, duration);
}
Tween Tween::LocalJump(TransformTarget target, glm::vec3 end, float power, int jumps, float duration) {
    return JumpTween(target, Accessor::LocalPosition, end, power, jumps, duration);
}
Tween Tween::ShakePosition(TransformTarget target, float duration, glm::vec3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    return ShakeTween(target, ValueKind::ShakePosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tween::ShakePosition(TransformTarget target, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut) {
    // The same strength goes to all three axes, and the explicit vec3 again keeps the call from
    // coming back to this overload.
    return ShakePosition(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(TransformTarget target, float duration, glm::vec3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    return ShakeTween(target, ValueKind::ShakeRotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(TransformTarget target, float duration, float strength, int vibrato,
                           float randomness, bool fadeOut) {
    return ShakeRotation(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
Tween Tween::Path(TransformTarget target, const std::vector<glm::vec3>& waypoints, float duration,
                  int resolution) {
    return PathTween(target, Accessor::Position, waypoints, duration, resolution);
}
Tween Tween::LocalPath(TransformTarget target, const std::vector<glm::vec3>& waypoints, float duration,
                       int resolution) {
    // Differs from Path only in the accessor, so the waypoints are read relative to the parent.
    return PathTween(target, Accessor::LocalPosition, waypoints, duration, resolution);
}

} // namespace clawline::engine
