/*
 * Runs two separate tween sequences: an endless one that turns the blades and a one-shot one that
 * carries a toy down. Sensing the nearest toy only rescales the time of the first. A drop detaches
 * the toy from the belt, then moves its transform through the two grinding points and bursts it
 * when the move completes. The chain speed is read once per drop, so later speed changes leave a
 * fall under way as it is.
 */
#include "game/toychain/GrinderBehaviour.hpp"

#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <algorithm>
#include <vector>

namespace clawline::game {

GrinderBehaviour::GrinderBehaviour(const Parts& parts)
    : _leftBlade(parts.leftBlade), _rightBlade(parts.rightBlade), _grindingPosition1(parts.grindingPosition1),
      _grindingPosition2(parts.grindingPosition2) {}

ToyBehaviour* GrinderBehaviour::FallingToy() const noexcept {
    return _fallingToy.Get();
}

void GrinderBehaviour::Awake() {
    // The blades never stop: each turn carries on from where the last one ended.
    _grindingAnimationSequence.Kill();
    _grindingAnimationSequence =
        engine::Tweens::Sequence().Link(gameObject()).SetLoops(-1, engine::LoopType::Incremental);
    _grindingAnimationSequence
        .Append(
            engine::Tween::LocalRotate(_leftBlade, {360.f, 0.f, 0.f}, 1.f, engine::RotateMode::LocalAxisAdd)
                .SetRelative()
                .SetEase(engine::Ease::Linear))
        .Join(
            engine::Tween::LocalRotate(_rightBlade, {-360.f, 0.f, 0.f}, 1.f, engine::RotateMode::LocalAxisAdd)
                .SetRelative()
                .SetEase(engine::Ease::Linear));
}

void GrinderBehaviour::SenseNearestToy(double fraction) {
    // The clamp holds the pace at 1 up to fraction 0.6 and at 4 from fraction 1 on. Squaring makes
    // the rise gentle at first: 0.8 gives near = 0.5 and a spin of 1 + 3 * 0.25 = 1.75.
    const double near = std::clamp((fraction - SpinUpFraction) / (1.0 - SpinUpFraction), 0.0, 1.0);
    _spin = 1.f + (MostSpin - 1.f) * static_cast<float>(near * near);
    _grindingAnimationSequence.SetTimeScale(_spin);
}

float GrinderBehaviour::CalculatePathLength(std::span<const glm::vec3> points) {
    float length = 0.f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    return length;
}

void GrinderBehaviour::DropToyInside(ToyBehaviour& toyToDrop) {
    toyToDrop.DoOnFellIntoGrinder();
    const std::vector<glm::vec3> points{toyToDrop.transform().Position(), _grindingPosition1->Position(),
                                        _grindingPosition2->Position()};
    const float speed = ZumaSystemManager::Instance()->CurrentChainSpeed * FallSpeedFactor;
    // At chain speed 0.5 the toy falls at 1.5 units a second, so 3 units of polyline take 2
    // seconds. The turn shares this duration, so both end together.
    const float duration = CalculatePathLength(points) / speed;

    _grindingSequence.Kill(true);
    _fallingToy = toyToDrop;
    // The callback holds its own reference, so it bursts the toy it was made for even after
    // _fallingToy has moved on to another.
    engine::Ref<ToyBehaviour> toy = toyToDrop;
    _grindingSequence = engine::Tweens::Sequence().Link(gameObject());
    _grindingSequence
        .Append(
            engine::Tween::Path(toyToDrop.transform(), points, duration, 10).SetEase(engine::Ease::Linear))
        .Join(engine::Tween::LocalRotate(toyToDrop.transform(), {FallTurnDegrees, 0.f, 0.f}, duration,
                                         engine::RotateMode::LocalAxisAdd)
                  .SetRelative()
                  .SetEase(engine::Ease::Linear))
        .OnComplete([toy] {
            if (ToyBehaviour* fallen = toy.Get()) {
                fallen->Explode();
            }
        });
}

void GrinderBehaviour::OnDestroy() {
    _grindingAnimationSequence.Kill();
    _grindingSequence.Kill();
}

} // namespace clawline::game
