#pragma once
// How each environment dresses the gameplay scene: the conveyor's colour, the floor's material and pattern,
// and the props around the play area.
#include "engine/render/Material.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/economy/EnvironmentId.hpp"

#include <string>
#include <vector>

namespace clawline::game {

struct EnvironmentSpecification {
    EnvironmentId Id = EnvironmentId::EnvironmentId1;
    glm::vec4 ConveyorColor{1.f};
    engine::Material FloorMaterial; // its texture names the floor's pattern
    std::string Props;              // the template of the props around the play area; empty for none
};

class EnvironmentSystemConfiguration {
public:
    const std::vector<EnvironmentSpecification>& EnvironmentSpecifications() const noexcept {
        return _specifications;
    }
    // The floor's template path.
    const std::string& Floor() const noexcept { return _floor; }
    // The first entry with that id; a miss throws ArgumentException.
    const EnvironmentSpecification& GetSpecificationOfEnvironment(EnvironmentId environmentId) const;

    static EnvironmentSystemConfiguration Load(const engine::AssetNode& node);
    static EnvironmentSystemConfiguration
    FromSpecifications(std::vector<EnvironmentSpecification> specifications, std::string floor);

private:
    std::vector<EnvironmentSpecification> _specifications;
    std::string _floor;
};

} // namespace clawline::game
