// The authored campaign, read from assets/ the way the game reads it, against everything the game's rules
// need of it. Every problem names the level and the field, so a failing run says what to fix in the file
// (or in the table of tools/make_levels.py that writes it).
#include "engine/resources/AssetNode.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/features/FeaturesConfiguration.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/tutorial/TutorialConfiguration.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace clawline::game {
namespace {

// What the catalogue refers to elsewhere: the toy kinds that have a body, the conveyor layouts, and the
// tutorials and features that have their configuration entries.
struct Referents {
    std::vector<ToyId> kindsWithBody;
    std::vector<ConveyorId> layouts;
    std::vector<TutorialId> tutorials;
    std::vector<FeatureId> features;

    // Keeps only the ids from the three configurations, so the checks run equally on the real
    // files and on the short lists written out in the last test.
    static Referents Of(const ZumaSystemConfiguration& chain, const TutorialConfiguration& tutorials,
                        const FeaturesConfiguration& features) {
        Referents referents;
        for (const TutorialSpecification& tutorial : tutorials.TutorialSpecifications()) {
            referents.tutorials.push_back(tutorial.TutorialId);
        }
        for (const FeatureSpecification& feature : features.FeatureSpecifications()) {
            referents.features.push_back(feature.FeatureId);
        }
        for (const ToySpecification& toy : chain.BallSpecifications()) {
            referents.kindsWithBody.push_back(toy.Id);
        }
        for (const ConveyorData& conveyor : chain.ConveyorTypes()) {
            referents.layouts.push_back(conveyor.Id);
        }
        return referents;
    }
};

// An enum variable can hold a number that has no name, for instance after a cast, so membership is
// decided by the table of names.
template <typename E>
bool IsKnown(E value) {
    const auto& table = EnumNames<E>::table;
    return std::any_of(table.begin(), table.end(),
                       [value](const auto& entry) { return entry.first == value; });
}

std::string NameOf(const LevelSpecification& level) {
    return std::string(level.LevelName) + ": ";
}

void CheckCampaignShape(const std::vector<LevelSpecification>& levels, std::vector<std::string>& problems) {
    // The campaign must be at least two levels longer than the skip count. The 13 in the message
    // is written out and has to follow if the constant changes.
    if (levels.size() <= static_cast<std::size_t>(LevelConfiguration::SkipLevelCountForLooping) + 1) {
        problems.push_back("_levelSpecifications: " + std::to_string(levels.size()) +
                           " levels; the replay pool after the campaign needs more than 13");
    }
    // Sorted by order, whatever the order in the file, which the search for gaps below depends on.
    // A repeated order keeps its first level and is reported on its own, so it does not disturb
    // that search.
    std::map<int, std::string> orders;
    std::map<std::string, int> names;
    for (const LevelSpecification& level : levels) {
        if (const auto [at, fresh] = orders.emplace(level.LevelOrder, std::string(level.LevelName)); !fresh) {
            problems.push_back(NameOf(level) + "LevelOrder " + std::to_string(level.LevelOrder) +
                               " is already the order of " + at->second);
        }
        // Reports at the second use only, so a name used three times still gives one problem.
        if (++names[std::string(level.LevelName)] == 2) {
            problems.push_back(NameOf(level) + "LevelName is used by more than one level");
        }
    }
    int expected = 0;
    for (const auto& [order, name] : orders) {
        // Orders 0, 1, 3 stop here with 2 expected and 3 found. The loop ends at the first gap
        // because every later order would be out of step as well and repeat the same complaint.
        if (order != expected) {
            problems.push_back(name + ": LevelOrder " + std::to_string(order) + " leaves order " +
                               std::to_string(expected) + " unused; orders run 0, 1, 2, ... without gaps");
            break;
        }
        ++expected;
    }
}

void CheckLevel(const LevelSpecification& level, const Referents& referents,
                std::vector<std::string>& problems) {
    // A level may spawn the same kind many times; the set makes a kind without a body one problem
    // instead of one for each toy.
    std::set<ToyId> kinds(level.BallsToSpawn.begin(), level.BallsToSpawn.end());
    for (const ToyId kind : kinds) {
        if (std::find(referents.kindsWithBody.begin(), referents.kindsWithBody.end(), kind) ==
            referents.kindsWithBody.end()) {
            problems.push_back(NameOf(level) + "BallsToSpawn has " + EnumName(kind) +
                               ", which has no toy body in the chain's configuration");
        }
    }
    if (std::find(referents.layouts.begin(), referents.layouts.end(), level.ConveyorIndexToUse) ==
        referents.layouts.end()) {
        problems.push_back(NameOf(level) + "ConveyorIndexToUse " + std::string(level.ConveyorIndexToUse) +
                           " has no conveyor layout (the game would quietly play the first one)");
    }
    if (!IsKnown(level.FeatureToShow)) {
        problems.push_back(NameOf(level) + "FeatureToShow " + EnumName(level.FeatureToShow) +
                           " is not a known feature");
    }
    const std::vector<int>& hidden = level.HiddenToyIntervalAsPercentage;
    // Starts at the second entry, so an empty list or a single value passes. Each value must be
    // strictly above the one before: 30, 70 is accepted, while 70, 30 and 40, 40 are not.
    for (std::size_t i = 1; i < hidden.size(); ++i) {
        if (hidden[i] <= hidden[i - 1]) {
            problems.push_back(NameOf(level) + "HiddenToyIntervalAsPercentage " + std::to_string(hidden[i]) +
                               " does not rise above the " + std::to_string(hidden[i - 1]) + " before it");
        }
    }
}

template <typename Id>
bool Has(const std::vector<Id>& ids, Id id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Looks for the configuration entries behind the level's tutorial and also its feature. None needs
// no entry, and a value without a name is reported only as unknown, not as lacking an entry too.
void CheckTutorial(const LevelSpecification& level, const Referents& referents,
                   std::vector<std::string>& problems) {
    if (!IsKnown(level.TutorialToShow)) {
        problems.push_back(NameOf(level) + "TutorialToShow " + EnumName(level.TutorialToShow) +
                           " is not a known tutorial");
    } else if (level.TutorialToShow != TutorialId::None && !Has(referents.tutorials, level.TutorialToShow)) {
        problems.push_back(NameOf(level) + "TutorialToShow " + EnumName(level.TutorialToShow) +
                           " has no entry in the tutorial configuration");
    }
    // CheckLevel already reports a feature without a name, so it is passed over here to keep it to
    // one problem.
    if (IsKnown(level.FeatureToShow) && level.FeatureToShow != FeatureId::None &&
        !Has(referents.features, level.FeatureToShow)) {
        problems.push_back(NameOf(level) + "FeatureToShow " + EnumName(level.FeatureToShow) +
                           " has no entry in the features configuration");
    }
}

// Each feature's popup shows once per device, at the first level that names it: a second level naming it
// would announce nothing.
void CheckFeatures(const std::vector<LevelSpecification>& levels, std::vector<std::string>& problems) {
    // Filled in the order of the list, so the level blamed is the later one in the file, even if
    // its LevelOrder is lower.
    std::map<FeatureId, std::string> namedBy;
    for (const LevelSpecification& level : levels) {
        if (level.FeatureToShow == FeatureId::None) {
            continue;
        }
        if (const auto [at, fresh] = namedBy.emplace(level.FeatureToShow, std::string(level.LevelName));
            !fresh) {
            problems.push_back(NameOf(level) + "FeatureToShow " + EnumName(level.FeatureToShow) +
                               " is already named by " + at->second);
        }
    }
}

// Returns the problems as text and does not fail by itself. That lets one test turn each into a
// failure and the other compare them with what it expects. The sequence of checks sets the
// sequence of the messages.
std::vector<std::string> CatalogueProblems(const std::vector<LevelSpecification>& levels,
                                           const Referents& referents) {
    std::vector<std::string> problems;
    CheckCampaignShape(levels, problems);
    for (const LevelSpecification& level : levels) {
        CheckLevel(level, referents, problems);
        CheckTutorial(level, referents, problems);
    }
    CheckFeatures(levels, problems);
    // The first level is the one with order 0, wherever it stands in the list. If there is none,
    // CheckCampaignShape has already reported the unused order or the short campaign, so nothing
    // is added.
    const auto first = std::find_if(levels.begin(), levels.end(),
                                    [](const LevelSpecification& level) { return level.LevelOrder == 0; });
    if (first != levels.end() && first->TutorialToShow != TutorialId::GrabAndReleaseToys) {
        problems.push_back(NameOf(*first) + "TutorialToShow is " + EnumName(first->TutorialToShow) +
                           "; the first level teaches GrabAndReleaseToys");
    }
    return problems;
}

TEST(LevelCatalogueCheck, TheAuthoredCampaignMeetsTheGamesRules) {
    const engine::AssetNode file = engine::AssetNode::ReadFile("LevelConfiguration.json");
    // Level by level first, so that what the loader refuses is named by the level it is in.
    std::vector<LevelSpecification> levels;
    const engine::AssetNode entries = file["_levelSpecifications"];
    for (std::size_t i = 0; i < entries.Size(); ++i) {
        // Each entry has its own try block, so one that is refused does not hide the problems of
        // the rest. It is then absent from the list, so the checks below may also report its order
        // as unused.
        try {
            levels.push_back(LevelSpecification::Load(entries[i]));
        } catch (const engine::AssetException& error) {
            // An entry without a LevelName is named by its position in the file, counted from 0.
            ADD_FAILURE() << entries[i].Get<std::string>("LevelName", "entry " + std::to_string(i)) << ": "
                          << error.what();
        }
    }
    const auto chain =
        ZumaSystemConfiguration::Load(engine::AssetNode::ReadFile("ZumaSystemConfiguration.json"));
    const auto tutorials =
        TutorialConfiguration::Load(engine::AssetNode::ReadFile("TutorialConfiguration.json"));
    const auto features =
        FeaturesConfiguration::Load(engine::AssetNode::ReadFile("FeaturesConfiguration.json"));
    // ADD_FAILURE lets the test go on, so a single run lists every problem.
    for (const std::string& problem : CatalogueProblems(levels, Referents::Of(chain, tutorials, features))) {
        ADD_FAILURE() << "assets/LevelConfiguration.json: " << problem;
    }
    // The loop above loaded entries one at a time; this takes the path for the whole file, which
    // may refuse something that no single entry shows.
    EXPECT_NO_THROW(LevelConfiguration::Load(file)) << "the game reads the whole file as it starts";
}

// A sound campaign of fifteen levels, each case breaking one rule in it.
std::vector<LevelSpecification> SoundCampaign() {
    std::vector<LevelSpecification> levels;
    // Orders 0 to 14 are enough for the replay pool and leave Level015 free for the case that adds
    // a level.
    for (int order = 0; order < 15; ++order) {
        LevelSpecification level;
        level.LevelOrder = order;
        char name[16];
        std::snprintf(name, sizeof name, "Level%03d", order);
        level.LevelName = LevelId(std::string(name));
        // Duck appears twice on purpose: repeated kinds are allowed. Fields not set here keep
        // their defaults, which also have to pass, such as a conveyor that is among the test's
        // layouts.
        level.BallsToSpawn = {ToyId::Duck, ToyId::Dinosaur, ToyId::Duck};
        levels.push_back(level);
    }
    // The first level needs its tutorial. The feature on level 3 and the intervals on level 6 give
    // the cases below valid values to clash with or replace.
    levels[0].TutorialToShow = TutorialId::GrabAndReleaseToys;
    levels[3].FeatureToShow = FeatureId::RocketUnlocked;
    levels[3].BallsToSpawn.push_back(ToyId::Rocket);
    levels[6].HiddenToyIntervalAsPercentage = {30, 70};
    return levels;
}

TEST(LevelCatalogueCheck, EachBrokenRuleIsNamedWithItsLevelAndField) {
    const Referents referents{{ToyId::Duck, ToyId::Dinosaur, ToyId::Rocket},
                              {ConveyorId(std::string("Conveyor1")), ConveyorId(std::string("Conveyor2"))},
                              {TutorialId::GrabAndReleaseToys},
                              {FeatureId::HiddenToy, FeatureId::RocketUnlocked}};
    // The unbroken campaign must give no problems, or the single message expected in each case
    // could not be put down to its break.
    ASSERT_EQ(CatalogueProblems(SoundCampaign(), referents), std::vector<std::string>{});
    // The lambdas capture nothing, so they convert to plain function pointers. Each break is
    // chosen to trip one rule only: cutting to 13 levels, for example, leaves orders 0 to 12
    // without a gap. Where level 9 moves to order 15, the message names Level010, the first level
    // found after the hole.
    const struct {
        const char* name;
        void (*breakIt)(std::vector<LevelSpecification>&);
        const char* problem;
    } cases[] = {
        {"too few for the replay pool", [](auto& levels) { levels.resize(13); },
         "_levelSpecifications: 13 levels; the replay pool after the campaign needs more than 13"},
        {"a gap in the orders", [](auto& levels) { levels[9].LevelOrder = 15; },
         "Level010: LevelOrder 10 leaves order 9 unused; orders run 0, 1, 2, ... without gaps"},
        {"an order twice",
         [](auto& levels) {
             // Copies level 8, which has no feature, and then renames the copy, so that neither a
             // repeated name nor a repeated feature joins the repeated order.
             levels.push_back(levels[8]);
             levels.back().LevelName = LevelId::Level015;
         },
         "Level015: LevelOrder 8 is already the order of Level008"},
        {"an id twice", [](auto& levels) { levels[9].LevelName = levels[8].LevelName; },
         "Level008: LevelName is used by more than one level"},
        {"a toy without a body", [](auto& levels) { levels[4].BallsToSpawn.push_back(ToyId::Radio); },
         "Level004: BallsToSpawn has Radio, which has no toy body in the chain's configuration"},
        {"a conveyor without a layout",
         [](auto& levels) { levels[5].ConveyorIndexToUse = ConveyorId(std::string("Conveyor7")); },
         "Level005: ConveyorIndexToUse Conveyor7 has no conveyor layout (the game would quietly play the "
         "first "
         "one)"},
        {"a feature without its popup",
         [](auto& levels) { levels[6].FeatureToShow = FeatureId::RadioUnlocked; },
         "Level006: FeatureToShow RadioUnlocked has no entry in the features configuration"},
        {"an unknown tutorial", [](auto& levels) { levels[2].TutorialToShow = static_cast<TutorialId>(9); },
         "Level002: TutorialToShow 9 is not a known tutorial"},
        {"an unknown feature", [](auto& levels) { levels[2].FeatureToShow = static_cast<FeatureId>(12); },
         "Level002: FeatureToShow 12 is not a known feature"},
        {"a feature twice", [](auto& levels) { levels[11].FeatureToShow = FeatureId::RocketUnlocked; },
         "Level011: FeatureToShow RocketUnlocked is already named by Level003"},
        {"hidden toys out of order",
         [](auto& levels) {
             levels[6].HiddenToyIntervalAsPercentage = {70, 30};
         },
         "Level006: HiddenToyIntervalAsPercentage 30 does not rise above the 70 before it"},
        {"hidden toys at one place twice",
         [](auto& levels) {
             levels[6].HiddenToyIntervalAsPercentage = {40, 40};
         },
         "Level006: HiddenToyIntervalAsPercentage 40 does not rise above the 40 before it"},
        {"no tutorial on the first level", [](auto& levels) { levels[0].TutorialToShow = TutorialId::None; },
         "Level000: TutorialToShow is None; the first level teaches GrabAndReleaseToys"},
    };
    for (const auto& c : cases) {
        // Every case starts from a new campaign, so one break cannot carry over into the next.
        std::vector<LevelSpecification> levels = SoundCampaign();
        c.breakIt(levels);
        // Compares the whole list, so a break that sets off a second message fails just like one
        // that sets off none.
        EXPECT_EQ(CatalogueProblems(levels, referents), std::vector<std::string>{c.problem}) << c.name;
    }
}

} // namespace
} // namespace clawline::game
