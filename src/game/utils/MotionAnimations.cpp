/*
 * Builds each motion as a sequence of move and scale tweens linked to the object, and hands the
 * sequence back to the caller. Start and target values are read once, when the method is called,
 * so a target that moves later is not followed. The jumps split their height into a rising and a
 * falling half, while x and z run evenly across the whole time. The caller's callback passes
 * through Finish, which lets it be empty.
 */
#include "game/utils/MotionAnimations.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

using engine::Ease;
using engine::Tween;

// Calling an empty std::function throws, so the wrapper tests it first; callers may then pass no
// callback.
std::function<void()> Finish(std::function<void()> doOnComplete) {
    return [done = std::move(doOnComplete)] {
        if (done) {
            done();
        }
    };
}

} // namespace

// Up and stretched until 0.25 s, down and squashed until 0.5 s, then the scale bounces back until
// 1.25 s. It ends at scale 1, whatever scale the object had before.
engine::Sequence MotionAnimations::ScaleWithJellyJumpBounce(engine::GameObject& object,
                                                            std::function<void()> doOnComplete) {
    engine::Transform& t = object.GetTransform();
    const float y = t.Position().y;
    return engine::Tweens::Sequence()
        .Link(object)
        .Append(Tween::MoveY(t, y + 1.f, 0.25f).SetEase(Ease::OutQuad))
        .Join(Tween::Scale(t, glm::vec3(0.6f, 1.4f, 0.6f), 0.25f).SetEase(Ease::OutQuad))
        .Append(Tween::MoveY(t, y, 0.25f).SetEase(Ease::InQuad))
        .Join(Tween::Scale(t, glm::vec3(1.4f, 0.6f, 1.4f), 0.25f).SetEase(Ease::InQuad))
        .Append(Tween::Scale(t, 1.f, 0.75f).SetEase(Ease::OutBounce))
        .OnComplete(Finish(std::move(doOnComplete)));
}

engine::Sequence MotionAnimations::JumpToTargetWithFaceFront(engine::GameObject& object,
                                                             engine::Transform& target, float jumpTime,
                                                             std::function<void()> doOnComplete) {
    engine::Transform& t = object.GetTransform();
    // The turn is immediate, before the jump starts; only the position is animated.
    t.SetRotation(target.Rotation());
    const glm::vec3 end = target.Position();
    // The peak is 1.4 times the higher end: from height 1 to height 2 it is 2.8.
    const float peak = 1.4f * std::max(t.Position().y, end.y);
    const glm::vec3 scale = t.LocalScale();
    const engine::Ref<engine::Transform> self = t;
    return engine::Tweens::Sequence()
        .Link(object)
        .Append(Tween::MoveX(t, end.x, jumpTime).SetEase(Ease::Linear))
        .Join(Tween::MoveZ(t, end.z, jumpTime).SetEase(Ease::Linear))
        .Join(Tween::MoveY(t, peak, jumpTime / 2.f).SetEase(Ease::OutSine))
        .Insert(jumpTime / 2.f, Tween::MoveY(t, end.y, jumpTime / 2.f).SetEase(Ease::InSine))
        .OnComplete([self, scale, done = Finish(std::move(doOnComplete))] {
            // The object may be gone by the time this runs, so the reference is tested before the
            // scale is put back; the callback runs either way.
            if (self) {
                self->SetLocalScale(scale);
            }
            done();
        });
}

engine::Sequence MotionAnimations::JumpToTargetWithScale(engine::GameObject& object, glm::vec3 targetPosition,
                                                         std::function<void()> doOnComplete) {
    engine::Transform& t = object.GetTransform();
    const float peak = 1.4f * std::max(t.Position().y, targetPosition.y);
    // Kept from before the growth to double size, because no tween shrinks the object again; the
    // completion step restores it in one go.
    const glm::vec3 scale = t.LocalScale();
    const engine::Ref<engine::Transform> self = t;
    return engine::Tweens::Sequence()
        .Link(object)
        .Append(Tween::MoveX(t, targetPosition.x, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::MoveZ(t, targetPosition.z, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::MoveY(t, peak, 0.25f).SetEase(Ease::OutSine))
        .Join(Tween::Scale(t, scale * 2.f, 0.25f).SetEase(Ease::Linear))
        .Insert(0.25f, Tween::MoveY(t, targetPosition.y, 0.25f).SetEase(Ease::InSine))
        .OnComplete([self, scale, done = Finish(std::move(doOnComplete))] {
            if (self) {
                self->SetLocalScale(scale);
            }
            done();
        });
}

// moveDirection is used as the end position, not as an offset. Two hops of 1.5 and 1 above its
// height end at 0.7 s, and the object slides level until 1 s. Removing the object is left to the
// callback.
engine::Sequence MotionAnimations::ScatterAroundAndDestroy(engine::GameObject& object,
                                                           glm::vec3 moveDirection,
                                                           std::function<void()> doOnComplete) {
    engine::Transform& t = object.GetTransform();
    const float y = moveDirection.y;
    return engine::Tweens::Sequence()
        .Link(object)
        .Append(Tween::MoveX(t, moveDirection.x, 1.f).SetEase(Ease::Linear))
        .Join(Tween::MoveZ(t, moveDirection.z, 1.f).SetEase(Ease::Linear))
        .Join(Tween::MoveY(t, y + 1.5f, 0.25f).SetEase(Ease::OutQuad))
        .Insert(0.25f, Tween::MoveY(t, y, 0.2f).SetEase(Ease::InQuad))
        .Insert(0.45f, Tween::MoveY(t, y + 1.f, 0.15f).SetEase(Ease::OutQuad))
        .Insert(0.6f, Tween::MoveY(t, y, 0.1f).SetEase(Ease::InQuad))
        .OnComplete(Finish(std::move(doOnComplete)));
}

} // namespace clawline::game
