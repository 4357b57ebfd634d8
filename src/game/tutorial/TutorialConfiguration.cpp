/*
 * Turns the authored array of tutorials into a list of specifications and finds one by its id.
 * Load checks and copies the entries in order, then passes the finished list to FromEntries. The
 * lookup scans that list and returns a reference into it, so the result must not outlive the
 * configuration.
 */
#include "game/tutorial/TutorialConfiguration.hpp"

#include "engine/core/QuotedText.hpp"
#include "game/runtime/NoDataException.hpp"

namespace clawline::game {

const TutorialSpecification& TutorialConfiguration::GetSpecificationOfTutorial(TutorialId tutorialId) const {
    for (const TutorialSpecification& entry : _tutorialSpecifications) {
        if (entry.TutorialId == tutorialId) {
            return entry;
        }
    }
    throw NoDataException(EnumName(tutorialId), "TutorialSpecification");
}

TutorialConfiguration TutorialConfiguration::Load(const engine::AssetNode& node) {
    const engine::AssetNode authored = node["_tutorialSpecifications"];
    if (!authored.IsArray()) {
        authored.Fail("expected an array");
    }
    std::vector<TutorialSpecification> entries;
    for (std::size_t i = 0; i < authored.Size(); ++i) {
        const engine::AssetNode entry = authored[i];
        TutorialSpecification tutorial;
        tutorial.TutorialId = ReadEnum<game::TutorialId>(entry["TutorialId"], "tutorial");
        // Comparing with the entries read so far reports a repeated id at its later use: if
        // entries 0 and 2 share one, the failure names entry 2.
        for (const TutorialSpecification& earlier : entries) {
            if (earlier.TutorialId == tutorial.TutorialId) {
                entry["TutorialId"].Fail(engine::Quoted(EnumName(tutorial.TutorialId)) + " is used twice");
            }
        }
        tutorial.Template = entry["Template"].As<std::string>();
        // An empty path is refused at load time, where the field can still be named, rather than
        // when the tutorial starts.
        if (tutorial.Template.empty()) {
            entry["Template"].Fail("names no template");
        }
        entries.push_back(std::move(tutorial));
    }
    return FromEntries(std::move(entries));
}

TutorialConfiguration TutorialConfiguration::FromEntries(std::vector<TutorialSpecification> entries) {
    TutorialConfiguration configuration;
    configuration._tutorialSpecifications = std::move(entries);
    return configuration;
}

} // namespace clawline::game
