/*
 * Reads the authored feature popups and finds one by its feature. Load checks and collects the
 * entries in their authored order, then passes them to FromEntries, which wraps the list without
 * further checks. Lookups scan that list from the front.
 */
#include "game/features/FeaturesConfiguration.hpp"

#include "engine/core/QuotedText.hpp"
#include "game/runtime/NoDataException.hpp"

namespace clawline::game {

const FeatureSpecification& FeaturesConfiguration::GetSpecificationOfFeature(FeatureId featureId) const {
    for (const FeatureSpecification& entry : _featureSpecifications) {
        if (entry.FeatureId == featureId) {
            return entry;
        }
    }
    // Reached for None as well, unless an entry was authored for it.
    throw NoDataException(EnumName(featureId), "FeatureSpecifications");
}

FeaturesConfiguration FeaturesConfiguration::Load(const engine::AssetNode& node) {
    const engine::AssetNode authored = node["FeatureSpecifications"];
    if (!authored.IsArray()) {
        authored.Fail("expected an array");
    }
    std::vector<FeatureSpecification> entries;
    for (std::size_t i = 0; i < authored.Size(); ++i) {
        const engine::AssetNode entry = authored[i];
        FeatureSpecification feature;
        feature.FeatureType = ReadEnum<game::FeatureType>(entry["FeatureType"], "feature type");
        feature.FeatureId = ReadEnum<game::FeatureId>(entry["FeatureId"], "feature");
        // Compares with the entries already accepted, so the later of two equal features is the
        // one reported. FromEntries has no such test; with duplicates there, the lookup returns
        // the first.
        for (const FeatureSpecification& earlier : entries) {
            if (earlier.FeatureId == feature.FeatureId) {
                entry["FeatureId"].Fail(engine::Quoted(EnumName(feature.FeatureId)) + " is used twice");
            }
        }
        feature.ExplanationText = entry["ExplanationText"].As<std::string>();
        const engine::AssetNode images = entry["FeatureImages"];
        // The shape is checked before the loop so that a single sprite name written without
        // brackets is reported as such. An empty array passes and leaves the feature without
        // images.
        if (!images.IsArray()) {
            images.Fail("expected an array of sprite names");
        }
        for (std::size_t k = 0; k < images.Size(); ++k) {
            feature.FeatureImages.push_back(images[k].As<std::string>());
        }
        // Optional: without the key the entry keeps the Default display type it was created with.
        if (entry.Has("NewFeaturePopupDisplayType")) {
            feature.NewFeaturePopupDisplayType = ReadEnum<game::NewFeaturePopupDisplayType>(
                entry["NewFeaturePopupDisplayType"], "display type");
        }
        // Added only after its fields are read, so the duplicate search above never compares an
        // entry with itself.
        entries.push_back(std::move(feature));
    }
    return FromEntries(std::move(entries));
}

FeaturesConfiguration FeaturesConfiguration::FromEntries(std::vector<FeatureSpecification> entries) {
    FeaturesConfiguration configuration;
    configuration._featureSpecifications = std::move(entries);
    return configuration;
}

} // namespace clawline::game
