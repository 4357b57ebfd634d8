// The authored feature popups: every feature a level can name has its popup, drawn by pictures the popup
// knows, and the lookup fails in the game's words for a feature without one.
#include "game/features/FeaturesConfiguration.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/content/FeatureArt.hpp"
#include "game/runtime/NoDataException.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace clawline::game {
namespace {

TEST(FeaturesConfiguration, EveryFeatureHasAnExplanationAndPicturesThePopupCanDraw) {
    const FeaturesConfiguration configuration =
        FeaturesConfiguration::Load(engine::AssetNode::ReadFile("FeaturesConfiguration.json"));
    // The names of the pictures the popup can draw. Each image named in the asset must be among
    // them.
    const std::vector<std::string> drawn = content::FeatureSpriteNames();
    // Walking the enum's name table means that a feature added there is checked without a change
    // to this test.
    for (const auto& [feature, name] : EnumNames<FeatureId>::table) {
        // None stands for no feature, so it needs no popup.
        if (feature == FeatureId::None) {
            continue;
        }
        // Throws for a feature without an entry, which fails the test before the checks below.
        const FeatureSpecification& entry = configuration.GetSpecificationOfFeature(feature);
        EXPECT_FALSE(entry.ExplanationText.empty()) << name;
        EXPECT_FALSE(entry.FeatureImages.empty()) << name;
        for (const std::string& image : entry.FeatureImages) {
            // The message gives both the feature and the picture, since one feature can list
            // several.
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), image), drawn.end())
                << name << " names " << image;
        }
    }
}

TEST(FeaturesConfiguration, TheFirstEntryOfAFeatureAnswersAndAMissingOneFailsNamingIt) {
    FeatureSpecification first;
    first.FeatureId = FeatureId::PiggyUnlocked;
    first.ExplanationText = "first";
    // Copies the feature id along with the rest, so the two entries differ only in their text and
    // the answer shows which one was used.
    FeatureSpecification second = first;
    second.ExplanationText = "second";
    const FeaturesConfiguration configuration = FeaturesConfiguration::FromEntries({first, second});
    EXPECT_EQ(configuration.GetSpecificationOfFeature(FeatureId::PiggyUnlocked).ExplanationText, "first");
    try {
        configuration.GetSpecificationOfFeature(FeatureId::RadioUnlocked);
        FAIL() << "a feature without an entry has no popup";
    } catch (const NoDataException& error) {
        // The message holds the feature's name, not its number.
        EXPECT_STREQ(error.what(), "No entry found for RadioUnlocked in FeatureSpecifications");
    }
}

} // namespace
} // namespace clawline::game
