#pragma once
// One arrow on the belt. The front-most arrow rides by its own speed; every other arrow is dragged one toy
// length behind the arrow in front of it, so the train shows the chain's direction and pace.
#include "engine/core/Ref.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/spline/PathFollower.hpp"
#include "engine/spline/SplinePath.hpp"

namespace clawline::game {

class ConveyorArrow final : public engine::Component {
public:
    // The arrow's parts as its template authors them.
    struct Parts {
        engine::PathFollower& pathFollower;
        engine::MeshRenderer& meshRenderer;
    };
    explicit ConveyorArrow(const Parts& parts)
        : _selfPathFollower(parts.pathFollower), _selfMeshRenderer(parts.meshRenderer) {}

    // Puts the arrow on the conveyor's spline, riding above it, coloured like the belt.
    void Initialize(engine::SplinePath& path);
    // Sets the arrow's own follow speed in world units per second.
    void UpdateSpeed(float speed);
    // The arrow's follow speed.
    float Speed() const;
    // The arrow's place on the path as a fraction (0 producer, 1 grinder).
    double PathPositionInPercentage() const;
    // Puts the arrow at a path fraction at once.
    void SetPercentWisePathPosition(double percent);
    // Makes the arrow trail `arrowToFollow`.
    void LinkTo(ConveyorArrow& arrowToFollow);
    // Clears the arrow's leader: it becomes a front arrow.
    void UnlinkFromArrowToFollow();
    // The arrow directly in front, or null for the front-most arrow.
    ConveyorArrow* ArrowToFollow() const noexcept { return _arrowToFollow.Get(); }
    // Moves a trailing arrow to one toy length behind its leader (nothing for the front-most arrow). The path
    // calls it for every arrow, front to back, once a frame.
    void DoLateUpdate();

private:
    engine::Ref<engine::PathFollower> _selfPathFollower;
    engine::Ref<engine::MeshRenderer> _selfMeshRenderer;
    engine::Ref<ConveyorArrow> _arrowToFollow;
};

} // namespace clawline::game
