#pragma once
// The conveyor: the spline the toys ride from the producer to the grinder, its belt coloured for the level's
// environment, and the train of arrows that shows where and how fast the chain moves.
#include "engine/core/Ref.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/spline/SplinePath.hpp"
#include "game/toychain/ChainSpeedMode.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"

#include <vector>

namespace clawline::game {

class ConveyorArrow;
class GrinderBehaviour;
class ToyProducerBehaviour;

class ZumaPathBehaviour final : public engine::Component {
public:
    // Height at which toys and arrows ride above the spline.
    static constexpr float PathFollowMarginOnUp = 0.9f;
    // World units between arrows when the train is laid out.
    static constexpr double ArrowCreationSpacing = 2.0;
    // The front arrow goes to the back of the train from this fraction on.
    static constexpr double ArrowRecycleFraction = 0.99;

    // The conveyor's parts as its template authors them.
    struct Parts {
        engine::SplinePath& path;
        engine::MeshRenderer& belt;
    };
    explicit ZumaPathBehaviour(const Parts& parts) : _path(parts.path), _meshRenderer(parts.belt) {}

    // Lays the spline through the layout's points, colours the belt and brings in the producer and grinder.
    void Initialize(const std::vector<ZumaPathPointData>& pathPoints);
    // Once the spline is ready: measures it, lays out the arrows and places the machines; then keeps the
    // arrow train circulating.
    void OnUpdate();
    // Drags every arrow behind the one in front of it.
    void DoLateUpdate();
    // The chain changed pace: the arrows take the speed and the producer works accordingly.
    void OnSpeedModeUpdated(ChainSpeedMode speedMode, float speed);
    // Shows the number of toys still to spawn on the producer, if there is one.
    void UpdateRemainingToys(int remainingToys);

    // The conveyor's spline.
    engine::SplinePath& Path() const { return *_path; }
    // Length of the spline in world units; 0 until the spline is ready.
    float PathLength() const noexcept { return _pathLength; }
    // True once the arrows have been laid out.
    bool PathBuildCompleted() const noexcept { return _pathBuildCompleted; }
    // The grinder at the end of the path (null before Initialize).
    GrinderBehaviour* Grinder() const noexcept;
    // The producer at the start of the path (null before Initialize).
    ToyProducerBehaviour* Producer() const noexcept;
    // The arrows, from the back-most to the front-most.
    const std::vector<engine::Ref<ConveyorArrow>>& ConveyorArrows() const noexcept { return _conveyorArrows; }
    // The belt's renderer.
    engine::MeshRenderer& Belt() const { return *_meshRenderer; }

private:
    void BuildArrows();
    ConveyorArrow& CreateArrow(ConveyorArrow* leader, double fraction);
    void RelocateProps();
    void RecycleFrontArrow();
    // Lays the belt along the spline: one surface in the belt's colour and a rail on each edge.
    void BuildBelt();
    void UpdateArrowSpeed();

    engine::Ref<engine::SplinePath> _path;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::Ref<ConveyorArrow>> _conveyorArrows;
    float _pathLength = 0.f;
    bool _pathBuildCompleted = false;
    float _speed = 0.f;
    engine::Ref<GrinderBehaviour> _grinder;
    engine::Ref<ToyProducerBehaviour> _producer;
};

} // namespace clawline::game
