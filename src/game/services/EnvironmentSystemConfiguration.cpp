/*
 * Turns the authored environment list into specifications and finds them by id. Load checks ids
 * for repeats as it reads and then builds the object through FromSpecifications, which takes
 * ready-made values and checks nothing. Lookups scan the list in authored order.
 */
#include "game/services/EnvironmentSystemConfiguration.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/QuotedText.hpp"

namespace clawline::game {

const EnvironmentSpecification&
EnvironmentSystemConfiguration::GetSpecificationOfEnvironment(EnvironmentId environmentId) const {
    for (const EnvironmentSpecification& entry : _specifications) {
        if (entry.Id == environmentId) {
            return entry;
        }
    }
    throw engine::ArgumentException("No entry for EnvironmentId [" + EnumName(environmentId) +
                                    "] in [EnvironmentSpecifications]");
}

EnvironmentSystemConfiguration
EnvironmentSystemConfiguration::FromSpecifications(std::vector<EnvironmentSpecification> specifications,
                                                   std::string floor) {
    // Repeated ids are accepted on this path; the lookup then returns the earlier of the two.
    EnvironmentSystemConfiguration config;
    config._specifications = std::move(specifications);
    config._floor = std::move(floor);
    return config;
}

EnvironmentSystemConfiguration EnvironmentSystemConfiguration::Load(const engine::AssetNode& node) {
    std::vector<EnvironmentSpecification> specifications;
    const engine::AssetNode list = node["EnvironmentSpecifications"];
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const engine::AssetNode authored = list[i];
        EnvironmentSpecification entry;
        entry.Id = ReadEnum<EnvironmentId>(authored["Id"], "environment");
        // Compares with the entries already read, so the failure points at the second use: ids 1,
        // 2, 1 fail on the third entry's Id.
        for (const EnvironmentSpecification& earlier : specifications) {
            if (earlier.Id == entry.Id) {
                authored["Id"].Fail(engine::Quoted(EnumName(entry.Id)) + " is used twice");
            }
        }
        entry.ConveyorColor = authored["ConveyorColor"].As<glm::vec4>();
        const engine::AssetNode floor = authored["FloorMaterial"];
        entry.FloorMaterial =
            engine::Material(floor["Name"].As<std::string>(), floor["BaseColor"].As<glm::vec4>());
        // Texture and Props may be left out: an absent one becomes an empty string, which lays no
        // pattern or places no props.
        entry.FloorMaterial.SetTextureName(floor.Get<std::string>("Texture", ""));
        entry.Props = authored.Get<std::string>("Props", "");
        specifications.push_back(std::move(entry));
    }
    return FromSpecifications(std::move(specifications), node["Floor"].As<std::string>());
}

} // namespace clawline::game
