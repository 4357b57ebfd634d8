#include "game/services/EnvironmentSystemConfiguration.hpp"

#include "engine/core/Errors.hpp"

namespace clawline::game {

const EnvironmentSpecification&
EnvironmentSystemConfiguration::GetSpecificationOfEnvironment(EnvironmentId environmentId) const {
    for (const EnvironmentSpecification& specification : _specifications) {
        if (specification.Id == environmentId) {
            return specification;
        }
    }
    throw engine::ArgumentException("No entry for EnvironmentId [" + EnumName(environmentId) +
                                    "] in [EnvironmentSpecifications]");
}

EnvironmentSystemConfiguration
EnvironmentSystemConfiguration::FromSpecifications(std::vector<EnvironmentSpecification> specifications,
                                                   std::string floor) {
    EnvironmentSystemConfiguration config;
    config._specifications = std::move(specifications);
    config._floor = std::move(floor);
    return config;
}

EnvironmentSystemConfiguration EnvironmentSystemConfiguration::Load(const engine::AssetNode& node) {
    std::vector<EnvironmentSpecification> specifications;
    const engine::AssetNode list = node["EnvironmentSpecifications"];
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const engine::AssetNode entry = list[i];
        EnvironmentSpecification specification;
        specification.Id = ReadEnum<EnvironmentId>(entry["Id"], "environment");
        specification.ConveyorColor = entry["ConveyorColor"].As<glm::vec4>();
        const engine::AssetNode floor = entry["FloorMaterial"];
        specification.FloorMaterial = engine::Material(floor["Name"].As<std::string>(), floor["BaseColor"].As<glm::vec4>());
        specification.FloorMaterial.SetTextureName(floor.Get<std::string>("Texture", ""));
        specifications.push_back(std::move(specification));
    }
    return FromSpecifications(std::move(specifications), node["Floor"].As<std::string>());
}

} // namespace clawline::game
