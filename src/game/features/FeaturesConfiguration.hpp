#pragma once
// The authored feature popups, from assets/FeaturesConfiguration.json: one entry per feature a level can
// introduce.
#include "engine/resources/AssetNode.hpp"
#include "game/features/FeatureSpecification.hpp"

#include <vector>

namespace clawline::game {

class FeaturesConfiguration {
public:
    // The authored entries, in order.
    const std::vector<FeatureSpecification>& FeatureSpecifications() const noexcept {
        return _featureSpecifications;
    }
    // The first entry of the feature; throws NoDataException naming the feature and "FeatureSpecifications".
    const FeatureSpecification& GetSpecificationOfFeature(FeatureId featureId) const;

    // Reads the entries; a bad field fails naming the file and field.
    static FeaturesConfiguration Load(const engine::AssetNode& node);
    // A configuration of these entries (tests and tools).
    static FeaturesConfiguration FromEntries(std::vector<FeatureSpecification> entries);

private:
    std::vector<FeatureSpecification> _featureSpecifications;
};

} // namespace clawline::game
