// The authored tutorial list: the first level's tutorial names the element template the game registers, and a
// tutorial without an entry fails in the game's words.
#include "game/tutorial/TutorialConfiguration.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/content/TutorialContent.hpp"
#include "game/runtime/NoDataException.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

TEST(TutorialConfiguration, TheGrabAndReleaseTutorialIsAuthoredAndAMissingOneFailsNamingIt) {
    const TutorialConfiguration authored =
        TutorialConfiguration::Load(engine::AssetNode::ReadFile("TutorialConfiguration.json"));
    EXPECT_EQ(authored.GetSpecificationOfTutorial(TutorialId::GrabAndReleaseToys).Template,
              content::GrabAndReleaseToysTemplatePath);
    try {
        TutorialConfiguration::FromEntries({}).GetSpecificationOfTutorial(TutorialId::GrabAndReleaseToys);
        FAIL() << "a tutorial without an entry has no element";
    } catch (const NoDataException& error) {
        EXPECT_STREQ(error.what(), "No entry found for GrabAndReleaseToys in TutorialSpecification");
    }
}

} // namespace
} // namespace clawline::game
