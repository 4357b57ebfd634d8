#pragma once
// The toy chain's authored data: toy bodies, conveyor layouts, the templates of the gameplay scene and the
// fixed tuning constants of the chain.
#include "engine/resources/AssetNode.hpp"
#include "game/economy/ConveyorId.hpp"
#include "game/economy/ToyId.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace clawline::game {

struct ToySpecification {
    ToyId Id;
    std::string Body; // path of the toy body template
};

// One control point of a conveyor, in world space.
struct ZumaPathPointData {
    glm::vec3 Tangent1{0.f};
    glm::vec3 Tangent2{0.f};
    glm::vec3 Position{0.f};
    glm::vec3 Normal{0.f, 1.f, 0.f};
};

struct ConveyorData {
    ConveyorId Id{std::string("Conveyor1")};
    float ThresholdForSlowingChainDown = 0.f;  // path fraction past which a fast chain slows to normal
    std::vector<ZumaPathPointData> PathPoints; // from the producer to the grinder
};

class ZumaSystemConfiguration {
public:
    static constexpr float InitialChainFlowSpeed = 30.f;
    static constexpr float IncreasedChainFlowSpeed = 10.f;
    static constexpr float ChainBackwardForMergeSpeed = -10.f;
    static constexpr float ChainForwardForAddBallSpeed = 10.f;
    static constexpr float BaseClawPushSpeed = 25.f;
    static constexpr float BaseClawPullSpeed = 40.f;
    static constexpr int MinimumBallsRequiredForMerge = 3;
    static constexpr double ToyWarningHighlightPercentage = 0.9;

    const std::vector<ToySpecification>& BallSpecifications() const noexcept { return _ballSpecifications; }
    // The layouts; the first one is the fallback.
    const std::vector<ConveyorData>& ConveyorTypes() const noexcept { return _conveyorTypes; }
    // Paths of the gameplay scene's templates.
    const std::string& ToyTemplate() const noexcept { return _toyTemplate; }
    const std::string& ClawTemplate() const noexcept { return _clawTemplate; }
    const std::string& ConveyorArrow() const noexcept { return _conveyorArrow; }
    const std::string& Grinder() const noexcept { return _grinder; }
    const std::string& Producer() const noexcept { return _producer; }

    // The first entry of that kind; a miss throws NoDataException.
    const ToySpecification& GetSpecificationOfBall(ToyId toyId) const;
    // The first layout with that id, else the first layout.
    const ConveyorData& GetConveyorDataOrDefault(const ConveyorId& conveyorId) const;

    // Reads the asset; conveyor layouts are files of their own, named by the asset.
    static ZumaSystemConfiguration Load(const engine::AssetNode& node);
    static ConveyorData LoadConveyor(const engine::AssetNode& node);

private:
    std::vector<ToySpecification> _ballSpecifications;
    std::vector<ConveyorData> _conveyorTypes;
    std::string _toyTemplate;
    std::string _clawTemplate;
    std::string _conveyorArrow;
    std::string _grinder;
    std::string _producer;
};

} // namespace clawline::game
