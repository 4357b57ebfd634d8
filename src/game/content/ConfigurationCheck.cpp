// Everything the configuration assets say of one another, checked once before any system starts: a name in
// one file that another file does not hold would otherwise surface in the middle of a level, as a toy that
// never spawns or a level that is won with nothing played.
#include "engine/core/Errors.hpp"
#include "engine/core/QuotedText.hpp"
#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/content/Content.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/features/FeaturesConfiguration.hpp"
#include "game/playerdata/PlayerDataTemplate.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/KeywordDictionarySet.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/tutorial/TutorialConfiguration.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace clawline::game::content {
namespace {

// The same form as an asset node's own errors: file, field, what is wrong.
[[noreturn]] void Refuse(const std::string& file, const std::string& field, const std::string& what) {
    // The file name is given without its folder: a bad selected level reads
    // "assets/PlayerDataTemplate.json: selectedLevelToPlay: ...".
    throw engine::AssetException("assets/" + file + ": " + field + ": " + what);
}

// Only asks whether the path is registered. The template is not built, so missing components on it
// do not show here.
void RequireTemplate(const engine::ResourceStore& resources, const std::string& file,
                     const std::string& field, const std::string& path) {
    if (!resources.Has(path)) {
        Refuse(file, field, "no template named \"" + path + "\"");
    }
}

// Which systems each list must start, and which of them read another of the same list as they initialise.
struct SystemList {
    // Name of the list in the JSON file, used to build the field part of an error.
    const char* field;
    std::vector<std::string> systems;
    // Each pair names a system and one that must start later. Both names must also stand in
    // `systems`, because the order check counts on finding them.
    std::vector<std::pair<std::string, std::string>> firstThen;
};

// The entries are matched by index with the authored lists in CheckSystems, so a list added or
// moved here needs the same change there.
const std::vector<SystemList>& GameSystemLists() {
    static const std::vector<SystemList> lists = {
        {"_alwaysOnSystems",
         {"GameConfiguration", "SoundManager", "HapticController", "PoolManager", "PlayerDataController",
          "TarqSdkManager", "TarqUIManager", "GameLoadingManager"},
         {{"GameConfiguration", "SoundManager"},
          {"GameConfiguration", "PoolManager"},
          {"GameConfiguration", "PlayerDataController"},
          {"TarqUIManager", "GameLoadingManager"}}},
        {"_mainSceneSystems", {"CameraManager", "TimeManager"}, {}},
        {"_gameSceneSystems",
         {"LevelManager", "GameSpecificInputManager", "ZumaSystemManager", "BoxingSystemManager",
          "EnvironmentSystemManager", "CameraManager", "TimeManager", "TutorialManager", "FeaturesManager"},
         {{"LevelManager", "ZumaSystemManager"}, {"LevelManager", "EnvironmentSystemManager"}}},
    };
    return lists;
}

// Three passes, each relying on the one before: first unknown and repeated names, then missing
// ones, then the order. The first problem found throws, so one run reports one error.
void CheckSystemList(const SystemList& list, const std::vector<engine::Template>& authored) {
    constexpr const char* File = "GameSystemsConfig.json";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < authored.size(); ++i) {
        const std::string field = std::string(list.field) + "[" + std::to_string(i) + "]";
        const std::string& path = authored[i].path;
        // The prefix is 8 characters long, so "Systems/PoolManager" becomes "PoolManager", while a
        // path without the prefix stays as it is. Both spellings therefore count as the same
        // system when duplicates are looked for.
        const std::string name = path.rfind("Systems/", 0) == 0 ? path.substr(8) : path;
        if (std::find(list.systems.begin(), list.systems.end(), name) == list.systems.end()) {
            Refuse(File, field, engine::Quoted(path) + " is not a system of this list");
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            Refuse(File, field, engine::Quoted(path) + " is listed twice");
        }
        names.push_back(name);
    }
    // Once this pass is through, the authored list holds each required system exactly once, in
    // whatever order it was written.
    for (const std::string& system : list.systems) {
        if (std::find(names.begin(), names.end(), system) == names.end()) {
            Refuse(File, list.field, "\"Systems/" + system + "\" is missing; the game needs it here");
        }
    }
    for (const auto& [first, then] : list.firstThen) {
        // Gives the position in the authored list. The search cannot run off the end here, because
        // a missing system has already been refused.
        const auto at = [&names](const std::string& name) {
            return std::find(names.begin(), names.end(), name) - names.begin();
        };
        // Only the relative order of a pair counts; other systems may stand between the two. With
        // GameLoadingManager at 2 and TarqUIManager at 5, 2 < 5 refuses the file and the error
        // points at _alwaysOnSystems[2], the entry that starts too early.
        if (at(then) < at(first)) {
            Refuse(File, std::string(list.field) + "[" + std::to_string(at(then)) + "]",
                   "\"Systems/" + then + "\" starts before \"Systems/" + first + "\", which it needs");
        }
    }
}

void CheckSystems(engine::ResourceStore& resources) {
    const auto& config = resources.Load<GameSystemConfiguration>("GameSystemsConfig");
    // Same order as GameSystemLists: always-on, main scene, game scene. The loop below pairs them
    // by index and takes its length from GameSystemLists, so this array must not be shorter.
    const std::vector<engine::Template>* authored[] = {&config.AlwaysOnSystems(), &config.MainSceneSystems(),
                                                       &config.GameSceneSystem()};
    for (std::size_t i = 0; i < GameSystemLists().size(); ++i) {
        CheckSystemList(GameSystemLists()[i], *authored[i]);
    }
}

void CheckChainTemplates(const engine::ResourceStore& resources, const ZumaSystemConfiguration& chain) {
    constexpr const char* File = "ZumaSystemConfiguration.json";
    // Each field name is paired with a pointer to the path inside the configuration, so the error
    // can name the field at fault without copying the strings.
    const std::pair<const char*, const std::string*> templates[] = {{"ToyTemplate", &chain.ToyTemplate()},
                                                                    {"ClawTemplate", &chain.ClawTemplate()},
                                                                    {"ConveyorArrow", &chain.ConveyorArrow()},
                                                                    {"Grinder", &chain.Grinder()},
                                                                    {"Producer", &chain.Producer()}};
    for (const auto& [field, path] : templates) {
        RequireTemplate(resources, File, field, *path);
    }
    // Every toy kind needs a registered body, including kinds that no level spawns.
    const std::vector<ToySpecification>& toys = chain.BallSpecifications();
    for (std::size_t i = 0; i < toys.size(); ++i) {
        RequireTemplate(resources, File, "BallSpecifications[" + std::to_string(i) + "].Body", toys[i].Body);
    }
}

// False for an empty table, so any reference into one is refused rather than passed over.
template <typename Entries, typename Has>
bool Holds(const Entries& entries, Has has) {
    return std::any_of(entries.begin(), entries.end(), has);
}

// `field` is the level's own place in the file and prefixes every error: an unknown second toy in
// the fourth level is reported at _levelSpecifications[3].BallsToSpawn[1]. The ids are compared
// with the tables of the other assets, so those must be loaded already.
void CheckLevel(const LevelSpecification& level, const std::string& field,
                const GameConfiguration::Assets& a) {
    constexpr const char* File = "LevelConfiguration.json";
    // Each entry is checked on its own, so a kind may appear more than once. An empty list passes
    // this loop.
    for (std::size_t k = 0; k < level.BallsToSpawn.size(); ++k) {
        const ToyId kind = level.BallsToSpawn[k];
        if (!Holds(a.zumaSystemConfiguration->BallSpecifications(),
                   [kind](const ToySpecification& toy) { return toy.Id == kind; })) {
            Refuse(File, field + ".BallsToSpawn[" + std::to_string(k) + "]",
                   engine::Quoted(EnumName(kind)) + " has no entry in BallSpecifications of "
                                                    "assets/ZumaSystemConfiguration.json");
        }
    }
    // The conveyor layout, like the environment below, has no "none" value here: each level must
    // name one that exists.
    if (!Holds(a.zumaSystemConfiguration->ConveyorTypes(),
               [&level](const ConveyorData& layout) { return layout.Id == level.ConveyorIndexToUse; })) {
        Refuse(File, field + ".ConveyorIndexToUse",
               engine::Quoted(std::string(level.ConveyorIndexToUse)) +
                   " is not among the ConveyorTypes of assets/ZumaSystemConfiguration.json");
    }
    if (!Holds(a.environmentSystemConfiguration->EnvironmentSpecifications(),
               [&level](const EnvironmentSpecification& entry) { return entry.Id == level.EnvironmentId; })) {
        Refuse(File, field + ".EnvironmentId",
               engine::Quoted(EnumName(level.EnvironmentId)) +
                   " has no entry in assets/EnvironmentSystemConfiguration.json");
    }
    // None stands for a level without a tutorial and skips the lookup; any other id must have an
    // entry. The feature below follows the same rule.
    if (level.TutorialToShow != TutorialId::None && !Holds(a.tutorialConfiguration->TutorialSpecifications(),
                                                           [&level](const TutorialSpecification& entry) {
                                                               return entry.TutorialId ==
                                                                      level.TutorialToShow;
                                                           })) {
        Refuse(File, field + ".TutorialToShow",
               engine::Quoted(EnumName(level.TutorialToShow)) +
                   " has no entry in assets/TutorialConfiguration.json");
    }
    if (level.FeatureToShow != FeatureId::None &&
        !Holds(a.featuresConfiguration->FeatureSpecifications(), [&level](const FeatureSpecification& entry) {
            return entry.FeatureId == level.FeatureToShow;
        })) {
        Refuse(File, field + ".FeatureToShow",
               engine::Quoted(EnumName(level.FeatureToShow)) +
                   " has no entry in assets/FeaturesConfiguration.json");
    }
}

// Covers the template paths held by the boxing, environment and tutorial assets; those of the toy
// chain are handled by CheckChainTemplates.
void CheckOtherTemplates(const engine::ResourceStore& resources, const GameConfiguration::Assets& a) {
    RequireTemplate(resources, "BoxingSystemConfiguration.json", "BoxTemplate",
                    a.boxingSystemConfiguration->BoxTemplate());
    RequireTemplate(resources, "BoxingSystemConfiguration.json", "BoxDispenserTemplate",
                    a.boxingSystemConfiguration->BoxDispenserTemplate());
    RequireTemplate(resources, "EnvironmentSystemConfiguration.json", "Floor",
                    a.environmentSystemConfiguration->Floor());
    const auto& environments = a.environmentSystemConfiguration->EnvironmentSpecifications();
    for (std::size_t i = 0; i < environments.size(); ++i) {
        // Props may be left empty, and only a path that is filled in has to name a template. The
        // tutorials below get no such exception: an empty Template is looked up like any other
        // path.
        if (!environments[i].Props.empty()) {
            RequireTemplate(resources, "EnvironmentSystemConfiguration.json",
                            "EnvironmentSpecifications[" + std::to_string(i) + "].Props",
                            environments[i].Props);
        }
    }
    const std::vector<TutorialSpecification>& tutorials = a.tutorialConfiguration->TutorialSpecifications();
    for (std::size_t i = 0; i < tutorials.size(); ++i) {
        RequireTemplate(resources, "TutorialConfiguration.json",
                        "_tutorialSpecifications[" + std::to_string(i) + "].Template", tutorials[i].Template);
    }
}

// A first run plays the level the fresh record selects.
void CheckFreshRecord(engine::ResourceStore& resources, const LevelConfiguration& levels) {
    // The record is made from the template alone, so this says nothing about the level selected in
    // a player's existing save.
    const auto record = resources.Load<PlayerDataTemplate>("PlayerDataTemplate").MakeRecord();
    const LevelId& selected = *record->SelectedLevelToPlay;
    // With no levels at all nothing can match, so an empty level list is refused here, even though
    // the loop over the levels in CheckConfiguration would pass it.
    if (!Holds(levels.AllLevels(),
               [&selected](const LevelSpecification& level) { return level.LevelName == selected; })) {
        Refuse("PlayerDataTemplate.json", "selectedLevelToPlay",
               engine::Quoted(std::string(selected)) + " is not a level of assets/LevelConfiguration.json");
    }
}

} // namespace

// The result holds the addresses of objects the store returns by reference, not copies, so it can
// be used only as long as the store keeps those assets. Loading also runs each asset's own
// parsing, so a malformed file can fail here before any cross-check starts.
GameConfiguration::Assets LoadConfigurationAssets(engine::ResourceStore& resources) {
    GameConfiguration::Assets assets;
    assets.levelConfiguration = &resources.Load<LevelConfiguration>("LevelConfiguration");
    assets.itemConfiguration = &resources.Load<ItemConfiguration>("ItemConfiguration");
    assets.soundConfiguration = &resources.Load<SoundConfiguration>("SoundConfiguration");
    assets.particleConfiguration = &resources.Load<ParticleConfiguration>("ParticleConfiguration");
    assets.environmentSystemConfiguration =
        &resources.Load<EnvironmentSystemConfiguration>("EnvironmentSystemConfiguration");
    assets.zumaSystemConfiguration = &resources.Load<ZumaSystemConfiguration>("ZumaSystemConfiguration");
    assets.boxingSystemConfiguration =
        &resources.Load<BoxingSystemConfiguration>("BoxingSystemConfiguration");
    assets.featuresConfiguration = &resources.Load<FeaturesConfiguration>("FeaturesConfiguration");
    assets.tutorialConfiguration = &resources.Load<TutorialConfiguration>("TutorialConfiguration");
    return assets;
}

// The system lists come first, since they need only their own asset. The remaining checks compare
// assets with one another and so follow the loading of all of them. Templates must be registered
// before this is called, or their paths are refused as unknown.
void CheckConfiguration(engine::ResourceStore& resources) {
    CheckSystems(resources);
    const GameConfiguration::Assets assets = LoadConfigurationAssets(resources);
    // The result is dropped because loading it is the whole check.
    resources.Load<KeywordDictionarySet>("KeywordDictionarySet"); // shipped unused, but shipped sound
    CheckChainTemplates(resources, *assets.zumaSystemConfiguration);
    CheckOtherTemplates(resources, assets);
    CheckFreshRecord(resources, *assets.levelConfiguration);
    const std::vector<LevelSpecification>& levels = assets.levelConfiguration->AllLevels();
    // The index becomes part of the field name, so an error leads to the level's position in the
    // JSON array, counted from 0.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        CheckLevel(levels[i], "_levelSpecifications[" + std::to_string(i) + "]", assets);
    }
}

} // namespace clawline::game::content
