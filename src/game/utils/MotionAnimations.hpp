#pragma once
// Four canned motions: a jelly jump, two jumps to a target and a scatter. Each calls its callback at the end.
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>

namespace clawline::game {

class MotionAnimations {
public:
    static engine::Sequence ScaleWithJellyJumpBounce(engine::GameObject& object,
                                                     std::function<void()> doOnComplete);
    static engine::Sequence JumpToTargetWithFaceFront(engine::GameObject& object, engine::Transform& target,
                                                      float jumpTime, std::function<void()> doOnComplete);
    static engine::Sequence JumpToTargetWithScale(engine::GameObject& object, glm::vec3 targetPosition,
                                                  std::function<void()> doOnComplete);
    static engine::Sequence ScatterAroundAndDestroy(engine::GameObject& object, glm::vec3 moveDirection,
                                                    std::function<void()> doOnComplete);
};

} // namespace clawline::game
