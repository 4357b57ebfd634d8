/*
 * Captures where a tween starts and ends, then computes and writes its value for a given fraction
 * and loop. StartValues fills core.head from the target and the settings in core.motion, and
 * WriteValue reads it back, so the start must come first. Both switch on the value kind and reach
 * the target through its accessor, either a transform property or custom get and set functions.
 * Both also check that the target is alive before anything else, because the read and write
 * helpers use the transform without a null check. SplitLoops needs no target and works from
 * duration and loop count alone.
 */
#include "engine/tween/TweenValues.hpp"

#include "engine/scene/Transform.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace clawline::engine::tweening {
namespace {

// Packed rotations are stored x, y, z, w, while the glm constructor takes w first.
glm::quat ToQuat(const glm::vec4& v) noexcept {
    return {v.w, v.x, v.y, v.z};
}
glm::vec4 FromQuat(const glm::quat& q) noexcept {
    return {q.x, q.y, q.z, q.w};
}

// Brings an angle into the range from -180 up to but not including 180: 270 becomes -90 and 180
// becomes -180. std::fmod keeps the sign of its input, hence the correction for negative results.
float Wrap180(float degrees) noexcept {
    degrees = std::fmod(degrees + 180.f, 360.f);
    return (degrees < 0.f ? degrees + 360.f : degrees) - 180.f;
}
// Counts the angle upwards from zero, so -90 becomes 270.
float Wrap360(float degrees) noexcept {
    degrees = std::fmod(degrees, 360.f);
    return degrees < 0.f ? degrees + 360.f : degrees;
}

// Null when the tween writes through its own accessor, or when its object is gone.
Transform* TargetTransform(const TweenCore& core) noexcept {
    // The cast is unchecked: a tween with any accessor other than Custom must hold the handle of a
    // Transform.
    return core.motion.accessor == Accessor::Custom
               ? nullptr
               : static_cast<Transform*>(Object::Resolve(core.motion.target));
}

// A custom target whose handle has generation 0 has no scene object guarding it and counts as
// alive.
bool TargetAlive(const TweenCore& core) noexcept {
    if (core.motion.accessor != Accessor::Custom) {
        return TargetTransform(core) != nullptr;
    }
    return core.motion.target.generation == 0 || Object::Resolve(core.motion.target) != nullptr;
}

// Call only after TargetAlive has returned true. A custom tween without a getter reads as its
// stored start value.
glm::vec4 ReadVector(const TweenCore& core) {
    Transform* transform = TargetTransform(core);
    switch (core.motion.accessor) {
    case Accessor::Position:
        return glm::vec4(transform->Position(), 0.f);
    case Accessor::LocalPosition:
        return glm::vec4(transform->LocalPosition(), 0.f);
    case Accessor::LocalScale:
        return glm::vec4(transform->LocalScale(), 0.f);
    case Accessor::Rotation:
        return glm::vec4(transform->EulerAngles(), 0.f);
    case Accessor::LocalRotation:
        return glm::vec4(transform->LocalEulerAngles(), 0.f);
    case Accessor::Custom:
        break;
    }
    return core.motion.get ? core.motion.get() : core.motion.start;
}

void WriteVector(const TweenCore& core, glm::vec4 value) {
    // Bit i of the mask stands for component i, so a mask of 0x2 writes y alone. The others are
    // read at the moment of writing, which lets separate tweens drive x and y of the same
    // position. A full mask skips that read.
    if (core.motion.mask != 0xF) {
        // Per-axis tweens leave the other components as they are now.
        const glm::vec4 current = ReadVector(core);
        for (int i = 0; i < 4; ++i) {
            if ((core.motion.mask & (1u << i)) == 0) {
                value[i] = current[i];
            }
        }
    }
    Transform* transform = TargetTransform(core);
    switch (core.motion.accessor) {
    case Accessor::Position:
        transform->SetPosition(glm::vec3(value));
        return;
    case Accessor::LocalPosition:
        transform->SetLocalPosition(glm::vec3(value));
        return;
    case Accessor::LocalScale:
        transform->SetLocalScale(glm::vec3(value));
        return;
    case Accessor::Rotation:
        transform->SetEulerAngles(glm::vec3(value));
        return;
    case Accessor::LocalRotation:
        transform->SetLocalEulerAngles(glm::vec3(value));
        return;
    case Accessor::Custom:
        break;
    }
    if (core.motion.set) {
        core.motion.set(value);
    }
}

// Reads the rotation as a quaternion, where ReadVector gives Euler angles for the same accessors.
glm::quat ReadRotation(const TweenCore& core) {
    Transform* transform = TargetTransform(core);
    switch (core.motion.accessor) {
    case Accessor::Rotation:
        return transform->Rotation();
    case Accessor::LocalRotation:
        return transform->LocalRotation();
    default:
        return ToQuat(core.motion.get ? core.motion.get() : core.motion.start);
    }
}

void WriteRotation(const TweenCore& core, const glm::quat& rotation) {
    Transform* transform = TargetTransform(core);
    switch (core.motion.accessor) {
    case Accessor::Rotation:
        transform->SetRotation(rotation);
        return;
    case Accessor::LocalRotation:
        transform->SetLocalRotation(rotation);
        return;
    default:
        if (core.motion.set) {
            core.motion.set(FromQuat(rotation));
        }
    }
}

// Of the two Euler triples naming the same rotation, the one closest to where the turn should end, so that
// the turn does not swing through other axes on the way.
glm::vec3 StartAngles(const glm::vec3& read, const glm::vec3& end) noexcept {
    // For a read of (180, 0, 180) and an end of (0, 180, 0), the other triple is (360, 180, 360).
    // Its distance is 0 against 540, so the turn starts there and does not move. The small margin
    // keeps the angles as read when both are equally close.
    const glm::vec3 other(read.x + 180.f, 180.f - read.y, read.z + 180.f);
    auto distance = [&end](const glm::vec3& angles) {
        return std::abs(Wrap180(end.x - angles.x)) + std::abs(Wrap180(end.y - angles.y)) +
               std::abs(Wrap180(end.z - angles.z));
    };
    return distance(other) + 1e-3f < distance(read) ? other : read;
}

// A relative turn uses the given angles as they are, so 720 makes two full turns. Fast takes the
// short way on each axis: from 350 to 10 is a change of +20, ending at 370. Other modes count from
// a start in 0 to 360 without shortening, so -90 to 720 starts at 270 and changes by 450.
void StartEuler(TweenCore& core) {
    const glm::vec3 given(core.motion.end);
    glm::vec3 start = ReadVector(core);
    glm::vec3 change{};
    if (core.motion.relative) {
        change = given;
    } else {
        start = StartAngles(start, given);
        for (int i = 0; i < 3; ++i) {
            if (core.motion.rotateMode == RotateMode::Fast) {
                change[i] = Wrap180(given[i] - start[i]);
            } else {
                start[i] = Wrap360(start[i]);
                change[i] = given[i] - start[i];
            }
        }
    }
    core.head.from = glm::vec4(start, 0.f);
    core.head.change = glm::vec4(change, 0.f);
    core.head.to = core.head.from + core.head.change;
}

// Components outside the mask get an end equal to their start, hence no change. For a relative
// tween the given end is an offset and the start is added to it.
void StartVector(TweenCore& core) {
    core.head.from = core.motion.fixedStart ? core.motion.start : ReadVector(core);
    core.head.to = core.motion.end;
    for (int i = 0; i < 4; ++i) {
        if ((core.motion.mask & (1u << i)) == 0) {
            core.head.to[i] = core.head.from[i];
        } else if (core.motion.relative) {
            core.head.to[i] += core.head.from[i];
        }
    }
    core.head.change = core.head.to - core.head.from;
}

void StartPath(TweenCore& core) {
    const glm::vec3 start(ReadVector(core));
    core.head.from = glm::vec4(start, 0.f);
    if (core.motion.relative) {
        // Offsets become absolute points in place, so running this again on the same points would
        // shift them a second time.
        for (glm::vec3& point : core.motion.points) {
            point += start;
        }
    }
    // The path has to begin where the target is now. A first point already within 1e-4 of it is
    // kept, which avoids a segment of almost no length. The distance table comes last because it
    // needs the final points.
    if (core.motion.points.empty() || glm::length(core.motion.points.front() - start) > 1e-4f) {
        core.motion.points.insert(core.motion.points.begin(),
                                  start); // capacity was kept for it when the path was made
    }
    BuildPathTable(core);
}

// Height of the hops at fraction `t` of a jump: `jumps` parabolas of height one.
float Hops(float t, int jumps) noexcept {
    // With two jumps, t = 0.25 is the top of the first hop and t = 0.5 its landing. At t = 1 the
    // phase is 0 again, so the last hop ends on the ground.
    const float along = t * static_cast<float>(jumps);
    const float phase = along - std::floor(along);
    return 4.f * phase * (1.f - phase);
}

} // namespace

// With a duration of 2 and 3 loops, 5 seconds gives loop 2 at position 1. Exactly 4 seconds gives
// loop 1 at position 2, and 6 or more stays at the end of loop 2. A count of zero or less sets no
// upper limit, and a duration of zero or less gives loop 0 at position 0.
std::pair<int, float> SplitLoops(const TweenCore& core, float elapsed) noexcept {
    if (core.motion.duration <= 0.f) {
        return {0, 0.f};
    }
    const int count = core.motion.EffectiveLoops();
    const int loop = static_cast<int>(std::floor(elapsed / core.motion.duration));
    if (count > 0 && loop >= count) {
        return {count - 1, core.motion.duration};
    }
    const float position = elapsed - static_cast<float>(loop) * core.motion.duration;
    if (position <= 0.f && loop > 0) {
        return {loop - 1, core.motion.duration};
    }
    return {loop, position};
}

void StartValues(TweenCore& core) {
    if (!TargetAlive(core)) {
        return;
    }
    switch (core.motion.kind) {
    case ValueKind::Linear:
    case ValueKind::Jump:
        StartVector(core);
        return;
    case ValueKind::Quat: {
        const glm::quat start = core.motion.fixedStart ? ToQuat(core.motion.start) : ReadRotation(core);
        core.head.from = FromQuat(start);
        // Multiplying on the right applies a relative turn about the axes of the start rotation.
        core.head.to = core.motion.relative ? FromQuat(start * ToQuat(core.motion.end)) : core.motion.end;
        return;
    }
    case ValueKind::Euler:
        StartEuler(core);
        return;
    case ValueKind::AxisAdd:
        core.head.from = FromQuat(ReadRotation(core));
        // The change stays in degrees per axis and is not made a quaternion yet, so turns beyond a
        // full circle survive.
        core.head.change = core.motion.end;
        return;
    case ValueKind::ShakePosition:
    case ValueKind::ShakeRotation:
        core.head.from = ReadVector(core);
        return;
    case ValueKind::Path:
        StartPath(core);
        return;
    case ValueKind::Sequence:
        return;
    }
}

void WriteValue(TweenCore& core, float t, int loop) {
    if (!TargetAlive(core)) {
        return; // a destroyed object is never touched
    }
    const float eased = EaseValue(core.motion.ease, t);
    // In loop 2 at an eased 0.5, the value lies 2.5 changes from the start.
    const float along = static_cast<float>(loop) + eased;
    switch (core.motion.kind) {
    case ValueKind::Linear:
    case ValueKind::Euler:
        // At exactly one change the stored end is written, as adding the change to the start could
        // miss it by a rounding error.
        WriteVector(core, along == 1.f ? core.head.to : core.head.from + core.head.change * along);
        return;
    case ValueKind::Quat:
        // Slerp takes the shorter arc, and the loop number plays no part here.
        WriteRotation(core, glm::slerp(ToQuat(core.head.from), ToQuat(core.head.to), eased));
        return;
    case ValueKind::AxisAdd:
        WriteRotation(core,
                      ToQuat(core.head.from) * glm::quat(glm::radians(glm::vec3(core.head.change) * along)));
        return;
    case ValueKind::Jump: {
        glm::vec4 value = core.head.from + core.head.change * along;
        // The hop height uses the eased fraction without the loop, so the base position advances
        // from loop to loop while every loop hops alike.
        value.y += core.motion.power * Hops(eased, core.motion.jumps);
        WriteVector(core, value);
        return;
    }
    case ValueKind::ShakePosition:
    case ValueKind::ShakeRotation:
        // Takes the raw t because ShakeOffset eases each segment itself.
        WriteVector(core, core.head.from + glm::vec4(ShakeOffset(core, t), 0.f));
        return;
    case ValueKind::Path:
        WriteVector(core, glm::vec4(PathPoint(core, eased), 0.f));
        return;
    case ValueKind::Sequence:
        return;
    }
}

} // namespace clawline::engine::tweening
