#pragma once
// The machine at the end of the conveyor: its blades turn all the time, quicker as the chain comes near, and
// a toy that reaches the end falls in along a curve through two grinding points and bursts at the second.
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"

#include <glm/glm.hpp>

#include <span>

namespace clawline::game {

class ToyBehaviour;

class GrinderBehaviour final : public engine::Component {
public:
    // How many times the chain's speed a toy falls at.
    static constexpr float FallSpeedFactor = 3.f;
    // How far a toy turns forward while it falls, in degrees.
    static constexpr float FallTurnDegrees = 110.f;
    // The blades turn once a second until the toy nearest them passes this path fraction, and ever quicker
    // from there, up to this many times as fast at the end of the belt.
    static constexpr double SpinUpFraction = 0.6;
    static constexpr float MostSpin = 4.f;

    // The grinder's parts as its template authors them.
    struct Parts {
        engine::Transform& leftBlade;
        engine::Transform& rightBlade;
        engine::Transform& grindingPosition1;
        engine::Transform& grindingPosition2;
    };
    explicit GrinderBehaviour(const Parts& parts);

    // The path fraction of the toy nearest the grinder (0 with none): sets the blades' pace.
    void SenseNearestToy(double fraction);
    // How many times as fast as once a second the blades turn now.
    float Spin() const noexcept { return _spin; }
    // Takes the toy off the path and lets it fall into the blades, where it bursts.
    void DropToyInside(ToyBehaviour& toyToDrop);
    // Length of the polyline through the points.
    static float CalculatePathLength(std::span<const glm::vec3> points);

    // The toy falling now, or null.
    ToyBehaviour* FallingToy() const noexcept;
    // True while a toy is falling.
    bool IsGrinding() const { return _grindingSequence.IsActive(); }
    // The blades, for the scenery's checks.
    engine::Transform& LeftBlade() const { return *_leftBlade; }
    engine::Transform& RightBlade() const { return *_rightBlade; }
    engine::Transform& GrindingPosition1() const { return *_grindingPosition1; }
    engine::Transform& GrindingPosition2() const { return *_grindingPosition2; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _leftBlade;
    engine::Ref<engine::Transform> _rightBlade;
    engine::Ref<engine::Transform> _grindingPosition1;
    engine::Ref<engine::Transform> _grindingPosition2;
    engine::Sequence _grindingAnimationSequence;
    engine::Sequence _grindingSequence;
    engine::Ref<ToyBehaviour> _fallingToy;
    float _spin = 1.f;
};

} // namespace clawline::game
