#include "game/toychain/ZumaSystemConfiguration.hpp"

#include "game/runtime/NoDataException.hpp"

namespace clawline::game {

const ToySpecification& ZumaSystemConfiguration::GetSpecificationOfBall(ToyId toyId) const {
    for (const ToySpecification& entry : _ballSpecifications) {
        if (entry.Id == toyId) {
            return entry;
        }
    }
    throw NoDataException(EnumName(toyId), "BallSpecifications");
}

const ConveyorData& ZumaSystemConfiguration::GetConveyorDataOrDefault(const ConveyorId& conveyorId) const {
    for (const ConveyorData& conveyor : _conveyorTypes) {
        if (conveyor.Id == conveyorId) {
            return conveyor;
        }
    }
    return _conveyorTypes.front();
}

ConveyorData ZumaSystemConfiguration::LoadConveyor(const engine::AssetNode& node) {
    ConveyorData conveyor;
    const engine::AssetNode id = node["Id"];
    conveyor.Id = ConveyorId(id.As<std::string>());
    if (!ConveyorId::IsDeclared(conveyor.Id)) {
        id.Fail("unknown conveyor \"" + id.As<std::string>() + "\"");
    }
    const engine::AssetNode threshold = node["ThresholdForSlowingChainDown"];
    conveyor.ThresholdForSlowingChainDown = threshold.As<float>();
    if (conveyor.ThresholdForSlowingChainDown < 0.f || conveyor.ThresholdForSlowingChainDown > 1.f) {
        threshold.Fail("a path fraction lies between 0 and 1");
    }
    const engine::AssetNode points = node["PathPoints"];
    if (points.Size() < 2) {
        points.Fail("a conveyor needs at least two control points, got " + std::to_string(points.Size()));
    }
    for (std::size_t i = 0; i < points.Size(); ++i) {
        const engine::AssetNode point = points[i];
        conveyor.PathPoints.push_back({point["Tangent1"].As<glm::vec3>(), point["Tangent2"].As<glm::vec3>(),
                                       point["Position"].As<glm::vec3>(), point["Normal"].As<glm::vec3>()});
    }
    return conveyor;
}

ZumaSystemConfiguration ZumaSystemConfiguration::Load(const engine::AssetNode& node) {
    ZumaSystemConfiguration config;
    const engine::AssetNode toys = node["BallSpecifications"];
    for (std::size_t i = 0; i < toys.Size(); ++i) {
        config._ballSpecifications.push_back(
            {ReadEnum<ToyId>(toys[i]["Id"], "toy"), toys[i]["Body"].As<std::string>()});
    }
    const engine::AssetNode conveyors = node["ConveyorTypes"];
    if (conveyors.Size() == 0) {
        conveyors.Fail("at least one conveyor layout is needed");
    }
    for (std::size_t i = 0; i < conveyors.Size(); ++i) {
        config._conveyorTypes.push_back(
            LoadConveyor(engine::AssetNode::ReadFile(conveyors[i].As<std::string>())));
    }
    config._toyTemplate = node["ToyTemplate"].As<std::string>();
    config._clawTemplate = node["ClawTemplate"].As<std::string>();
    config._conveyorArrow = node["ConveyorArrow"].As<std::string>();
    config._grinder = node["Grinder"].As<std::string>();
    config._producer = node["Producer"].As<std::string>();
    return config;
}

} // namespace clawline::game
