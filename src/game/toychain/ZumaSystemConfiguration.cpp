/*
 * Reads the toy chain's authored data from an asset and answers lookups in it. Load takes the toy
 * kinds first, then follows each conveyor entry to a JSON file that LoadConveyor turns into a
 * ConveyorData, and last copies the template paths as plain strings. Values are checked while
 * their node is at hand, so a failure is reported on the entry that caused it. The code after a
 * check counts on Fail not returning. The two lookups rely on what Load has established: distinct
 * ids and at least one conveyor.
 */
#include "game/toychain/ZumaSystemConfiguration.hpp"

#include "game/runtime/NoDataException.hpp"

#include <algorithm>
#include <filesystem>

namespace clawline::game {
namespace {

// The play area is a few dozen units across; a point far beyond it makes a path no toy ever finishes.
constexpr float MaximumCoordinate = 100.f;
constexpr float MinimumPointSpacing = 0.1f; // a tenth of a toy

glm::vec3 ReadPlace(const engine::AssetNode& node) {
    const glm::vec3 place = node.As<glm::vec3>();
    // The vector is already read; this pass is only for the range check, made per component so
    // that x, y and z are each held to -100 to 100.
    for (std::size_t i = 0; i < 3; ++i) {
        node[i].AsWithin(-MaximumCoordinate, MaximumCoordinate);
    }
    return place;
}

// A layout is a file below the asset folder; a path that leaves it could name any file of the machine.
std::string ReadLayoutPath(const engine::AssetNode& node) {
    const std::string path = node.As<std::string>();
    const std::filesystem::path relative(path);
    // Whole path components are compared, so "belts/a..b.json" passes, while "belts/../a.json" is
    // refused even though it would resolve to a place below the folder.
    const bool inside = !path.empty() && relative.is_relative() &&
                        std::none_of(relative.begin(), relative.end(),
                                     [](const std::filesystem::path& part) { return part == ".."; });
    if (!inside || relative.extension() != ".json") {
        node.Fail("\"" + path + "\" is not a .json file below the asset folder");
    }
    return path;
}

// The conveyor's up direction at the point; toys stand along it.
glm::vec3 ReadNormal(const engine::AssetNode& node) {
    const glm::vec3 normal = ReadPlace(node);
    // The negated form also refuses a NaN length, which "<= 0.01f" would let through. The vector
    // is returned as authored, not scaled to unit length: (0, 2, 0) stays 2 long.
    if (!(glm::length(normal) > 0.01f)) {
        node.Fail("a normal needs a direction, got " + node.Raw().dump());
    }
    return normal;
}

// Only looks; the caller adds the id to `seen` afterwards, since adding it first would make each
// id clash with itself.
template <typename Id>
void RequireFirst(const engine::AssetNode& node, const std::vector<Id>& seen, const Id& id,
                  const std::string& name) {
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
        node.Fail("\"" + name + "\" is used twice");
    }
}

} // namespace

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
    // Needs a non-empty list, which Load ensures by refusing an asset without conveyors.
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
    // Two points also make the front() and back() below valid and distinct elements.
    if (points.Size() < 2) {
        points.Fail("a conveyor needs at least two control points, got " + std::to_string(points.Size()));
    }
    for (std::size_t i = 0; i < points.Size(); ++i) {
        const engine::AssetNode point = points[i];
        // The order must match the fields of ZumaPathPointData: the members share one type, so a
        // swap would still compile.
        conveyor.PathPoints.push_back({ReadPlace(point["Tangent1"]), ReadPlace(point["Tangent2"]),
                                       ReadPlace(point["Position"]), ReadNormal(point["Normal"])});
        // Measures the straight line between neighbours, not the curve: (0, 0, 0) and (0.06, 0,
        // 0.06) are about 0.085 apart and fail.
        if (i > 0 && glm::distance(conveyor.PathPoints[i - 1].Position, conveyor.PathPoints[i].Position) <
                         MinimumPointSpacing) {
            point["Position"].Fail("lies on the point before it; control points lie at least 0.1 apart");
        }
    }
    // Toys ride from the producer to the grinder; a line that comes back to its start has no grinder to
    // reach, and its head would sit on its producer.
    if (glm::distance(conveyor.PathPoints.front().Position, conveyor.PathPoints.back().Position) <
        MinimumPointSpacing) {
        // Matters from three points on, as the loop has already refused two points this close.
        const engine::AssetNode last = points[points.Size() - 1]["Position"];
        last.Fail(last.Raw().dump() + " lies on the first point; a conveyor runs from its producer to its "
                                      "grinder, never round in a loop");
    }
    return conveyor;
}

ZumaSystemConfiguration ZumaSystemConfiguration::Load(const engine::AssetNode& node) {
    ZumaSystemConfiguration config;
    const engine::AssetNode toys = node["BallSpecifications"];
    std::vector<ToyId> kinds;
    for (std::size_t i = 0; i < toys.Size(); ++i) {
        const ToyId kind = ReadEnum<ToyId>(toys[i]["Id"], "toy");
        RequireFirst(toys[i]["Id"], kinds, kind, EnumName(kind));
        kinds.push_back(kind);
        config._ballSpecifications.push_back({kind, toys[i]["Body"].As<std::string>()});
    }
    const engine::AssetNode conveyors = node["ConveyorTypes"];
    if (conveyors.Size() == 0) {
        conveyors.Fail("at least one conveyor layout is needed");
    }
    std::vector<ConveyorId> layouts;
    for (std::size_t i = 0; i < conveyors.Size(); ++i) {
        const engine::AssetNode file = engine::AssetNode::ReadFile(ReadLayoutPath(conveyors[i]));
        // The reference lasts only until the next emplace_back may move the vector's storage, so
        // `layouts` keeps copies of the ids. The asset's order is kept, which makes its first
        // entry the fallback layout.
        const ConveyorData& conveyor = config._conveyorTypes.emplace_back(LoadConveyor(file));
        RequireFirst(file["Id"], layouts, conveyor.Id, std::string(conveyor.Id));
        layouts.push_back(conveyor.Id);
    }
    config._toyTemplate = node["ToyTemplate"].As<std::string>();
    config._clawTemplate = node["ClawTemplate"].As<std::string>();
    config._conveyorArrow = node["ConveyorArrow"].As<std::string>();
    config._grinder = node["Grinder"].As<std::string>();
    config._producer = node["Producer"].As<std::string>();
    return config;
}

} // namespace clawline::game
