// The shipped assets, each case breaking one thing in a copy of them, booted headless as the game boots: the
// run must stop before any system starts, with one message naming the file, the field and the value.
#include "app/GameRun.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/AssetNode.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace clawline::game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped asset folder whose files a case edits as JSON before it is written out.
class MutatedAssets {
public:
    // Expects a scratch copy, never the shipped folder itself, because Remove and Write change the
    // files on disk.
    explicit MutatedAssets(fs::path folder) : _folder(std::move(folder)) {}
    // Parses a file on first use and afterwards returns the same tree, so several edits to one
    // file add up. References into it stay valid when further files are loaded, because a std::map
    // does not move its elements. A file that cannot be read makes the parse throw.
    json& operator[](const std::string& file) {
        auto found = _files.find(file);
        if (found == _files.end()) {
            std::ifstream in(_folder / file);
            found = _files.emplace(file, json::parse(in)).first;
        }
        return found->second;
    }
    // Takes effect on disk at once. A file that was also opened through operator[] would be
    // created again by Write.
    void Remove(const std::string& file) { fs::remove(_folder / file); }
    // Rewrites just the files a case has opened; the others stay exactly as copied. The temporary
    // stream closes at the end of its statement, so the content is on disk before the game boots.
    void Write() {
        for (const auto& [file, content] : _files) {
            std::ofstream(_folder / file) << content.dump(1);
        }
    }

private:
    fs::path _folder;
    std::map<std::string, json> _files;
};

// Gives a case its own scratch folder and puts the process-wide asset directory back afterwards.
class ConfigurationCheck : public testing::Test {
protected:
    // The shipped path must be read here, before BootWith points the asset directory elsewhere.
    // The process id keeps test processes that run side by side out of each other's folders.
    ConfigurationCheck()
        : _shipped(engine::AssetNode::AssetDirectory()),
          _folder(fs::temp_directory_path() / ("clawline-assets-" + std::to_string(getpid()))) {}
    ~ConfigurationCheck() override {
        // Later tests in the same process would otherwise look for their assets in a folder that
        // is about to be deleted.
        engine::AssetNode::SetAssetDirectory(_shipped);
        fs::remove_all(_folder);
    }

    // Boots the game headless on the mutated copy; returns the message it refused the assets with.
    std::string BootWith(const std::function<void(MutatedAssets&)>& mutate) {
        // One test calls this many times. Clearing the folder keeps the previous case's edits, and
        // any player data below it, out of the next boot.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        fs::copy(_shipped, _folder / "assets", fs::copy_options::recursive);
        MutatedAssets assets(_folder / "assets");
        mutate(assets);
        // Must come after the mutation and before the boot: until then the edits exist only in
        // memory.
        assets.Write();
        engine::AssetNode::SetAssetDirectory(_folder / "assets");
        // Drops lines logged by earlier boots, which the search for a second error message would
        // otherwise count.
        engine::Log::ClearRecent();
        app::RunOptions options;
        options.headless = true;
        options.seed = 3;
        // A single frame is enough, since a broken asset has to be refused before any system
        // starts.
        options.frames = 1;
        // Keeps player data inside the scratch folder, so a boot neither reads nor changes a
        // record kept elsewhere.
        options.dataDir = (_folder / "data").string();
        try {
            app::RunGame(options);
        } catch (const engine::AssetException& error) {
            // The exception already carries the one message a user should get, so an error line in
            // the log would be a duplicate. EXPECT is used because ASSERT cannot return from a
            // function that yields a value.
            for (const engine::LogLine& line : engine::Log::Recent()) {
                EXPECT_NE(line.level, engine::LogLevel::Error) << "a second message: " << line.text;
            }
            return error.what();
        }
        // No expected refusal has this text, so a broken asset that slips through shows up as a
        // mismatch in the table test.
        return "(booted)";
    }

    fs::path _shipped;
    fs::path _folder;
};

// Returns a reference into the cached tree, so an assignment through it reaches the file on Write.
// The index must exist: on a mutable array the JSON library fills the gap up to a larger index
// with nulls.
json& Level(MutatedAssets& assets, std::size_t index) {
    return assets["LevelConfiguration.json"]["_levelSpecifications"][index];
}

// Removes the first match and returns at once, because erasing invalidates the loop's iterator. A
// value that is not found fails the test; otherwise the case would go on with an asset that was
// never broken.
void EraseValue(json& list, const json& value) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == value) {
            list.erase(it);
            return;
        }
    }
    FAIL() << value << " is not in " << list;
}

// The baseline for the table below: an unedited copy boots, so a refusal there comes from the edit
// and not from the copying.
TEST_F(ConfigurationCheck, TheShippedAssetsBoot) {
    EXPECT_EQ(BootWith([](MutatedAssets&) {}), "(booted)");
}

TEST_F(ConfigurationCheck, EachBrokenAssetIsRefusedNamingTheFileTheFieldAndTheValue) {
    const struct {
        const char* name;
        std::function<void(MutatedAssets&)> mutate;
        // Compared in full, spaces included. The indexes and quoted values come from the shipped
        // assets, so reordering those assets means updating the texts here.
        std::string message;
    } cases[] = {
        {"a needed always-on system left out",
         [](auto& a) {
             EraseValue(a["GameSystemsConfig.json"]["_alwaysOnSystems"], "Systems/PlayerDataController");
         },
         "assets/GameSystemsConfig.json: _alwaysOnSystems: \"Systems/PlayerDataController\" is missing; the "
         "game "
         "needs it here"},
        {"the level manager left out",
         [](auto& a) {
             EraseValue(a["GameSystemsConfig.json"]["_gameSceneSystems"], "Systems/LevelManager");
         },
         "assets/GameSystemsConfig.json: _gameSceneSystems: \"Systems/LevelManager\" is missing; the game "
         "needs it "
         "here"},
        {"the chain manager twice",
         [](auto& a) {
             // The list has nine entries, 0 to 8. The appended one lands at 9, and it is this
             // repeat that the message names, not the first listing.
             a["GameSystemsConfig.json"]["_gameSceneSystems"].push_back("Systems/ZumaSystemManager");
         },
         "assets/GameSystemsConfig.json: _gameSceneSystems[9]: \"Systems/ZumaSystemManager\" is listed "
         "twice"},
        {"the chain manager before the level manager",
         [](auto& a) {
             // Both systems remain listed, so only the order is wrong. The chain manager moves
             // from index 2 to 0, ahead of the level manager.
             std::swap(a["GameSystemsConfig.json"]["_gameSceneSystems"][0],
                       a["GameSystemsConfig.json"]["_gameSceneSystems"][2]);
         },
         "assets/GameSystemsConfig.json: _gameSceneSystems[0]: \"Systems/ZumaSystemManager\" starts before "
         "\"Systems/LevelManager\", which it needs"},
        {"an always-on system in a scene",
         [](auto& a) { a["GameSystemsConfig.json"]["_mainSceneSystems"].push_back("Systems/SoundManager"); },
         "assets/GameSystemsConfig.json: _mainSceneSystems[2]: \"Systems/SoundManager\" is not a system of "
         "this "
         "list"},
        {"a sound of a billion seconds",
         [](auto& a) { a["SoundConfiguration.json"]["CoinCollectedSound"]["duration"] = 1e9; },
         "assets/SoundConfiguration.json: CoinCollectedSound.duration: must be at most 30 seconds, got "
         "1e+09"},
        {"a toy template that does not exist",
         [](auto& a) { a["ZumaSystemConfiguration.json"]["ToyTemplate"] = "Nope"; },
         "assets/ZumaSystemConfiguration.json: ToyTemplate: no template named \"Nope\""},
        {"a toy body that does not exist",
         [](auto& a) { a["ZumaSystemConfiguration.json"]["BallSpecifications"][1]["Body"] = "Toys/Nope"; },
         "assets/ZumaSystemConfiguration.json: BallSpecifications[1].Body: no template named \"Toys/Nope\""},
        {"a toy kind twice",
         [](auto& a) { a["ZumaSystemConfiguration.json"]["BallSpecifications"][1]["Id"] = "Duck"; },
         "assets/ZumaSystemConfiguration.json: BallSpecifications[1].Id: \"Duck\" is used twice"},
        {"a toy kind removed",
         [](auto& a) { a["ZumaSystemConfiguration.json"]["BallSpecifications"].erase(1); },
         "assets/LevelConfiguration.json: _levelSpecifications[0].BallsToSpawn[0]: \"Dinosaur\" has no entry "
         "in "
         "BallSpecifications of assets/ZumaSystemConfiguration.json"},
        {"a conveyor layout removed",
         [](auto& a) {
             // Only the list entry goes; the layout file stays in the folder. The fault surfaces
             // in another file, at a level that asks for the layout by its bare name, without
             // folder or extension.
             EraseValue(a["ZumaSystemConfiguration.json"]["ConveyorTypes"], "conveyors/Conveyor10.json");
         },
         "assets/LevelConfiguration.json: _levelSpecifications[28].ConveyorIndexToUse: \"Conveyor10\" is not "
         "among "
         "the ConveyorTypes of assets/ZumaSystemConfiguration.json"},
        {"a conveyor layout outside the asset folder",
         [](auto& a) { a["ZumaSystemConfiguration.json"]["ConveyorTypes"][0] = "/dev/zero"; },
         "assets/ZumaSystemConfiguration.json: ConveyorTypes[0]: \"/dev/zero\" is not a .json file below the "
         "asset "
         "folder"},
        {"a conveyor point far away",
         [](auto& a) { a["conveyors/Conveyor1.json"]["PathPoints"][2]["Position"][0] = 1e30; },
         "assets/conveyors/Conveyor1.json: PathPoints[2].Position[0]: 1e+30 is out of range; expected -100 "
         "to 100"},
        {"two conveyor points in one place",
         [](auto& a) {
             json& points = a["conveyors/Conveyor1.json"]["PathPoints"];
             // Makes the distance between neighbours 0, below the minimum of 0.1. The later point
             // of the pair is the one reported.
             points[4]["Position"] = points[3]["Position"];
         },
         "assets/conveyors/Conveyor1.json: PathPoints[4].Position: lies on the point before it; control "
         "points lie "
         "at least 0.1 apart"},
        {"a conveyor that closes in a loop",
         [](auto& a) {
             json& points = a["conveyors/Conveyor1.json"]["PathPoints"];
             // The first and last of the nine points are not neighbours, so the spacing rule
             // between consecutive points does not cover them. The coordinates in the message are
             // those of the shipped first point.
             points.back()["Position"] = points.front()["Position"];
         },
         "assets/conveyors/Conveyor1.json: PathPoints[8].Position: [-2.32,0.0,-4.7] lies on the first point; "
         "a conveyor runs from its producer to its grinder, never round in a loop"},
        {"a hundred thousand toys",
         [](auto& a) { Level(a, 2)["BallsToSpawn"] = json(std::vector<std::string>(100000, "Duck")); },
         "assets/LevelConfiguration.json: _levelSpecifications[2].BallsToSpawn: 100000 toys; a level holds "
         "at most "
         "500"},
        {"a chain faster than anything", [](auto& a) { Level(a, 1)["BaseChainFlowSpeed"] = 1e308; },
         "assets/LevelConfiguration.json: _levelSpecifications[1].BaseChainFlowSpeed: 1e+308 is out of "
         "range; "
         "expected 0.01 to 10"},
        {"a level name twice", [](auto& a) { Level(a, 5)["LevelName"] = "Level004"; },
         "assets/LevelConfiguration.json: _levelSpecifications[5].LevelName: \"Level004\" is used twice"},
        {"hidden toys off the chain",
         [](auto& a) {
             // Both ends lie outside 0 to 100, yet only the first is reported, because a refusal
             // carries a single message.
             Level(a, 3)["HiddenToyIntervalAsPercentage"] = {-5, 500};
         },
         "assets/LevelConfiguration.json: _levelSpecifications[3].HiddenToyIntervalAsPercentage[0]: -5 is "
         "out of "
         "range; expected 0 to 100"},
        {"a conveyor without an up direction",
         [](auto& a) {
             // A vector of length zero cannot be normalised, so it gives the conveyor no up
             // direction at that point.
             a["conveyors/Conveyor3.json"]["PathPoints"][0]["Normal"] = {0, 0, 0};
         },
         "assets/conveyors/Conveyor3.json: PathPoints[0].Normal: a normal needs a direction, got [0,0,0]"},
        {"an environment twice",
         [](auto& a) {
             // The third entry takes over an id that is already in use, and the message points at
             // index 2, where it is repeated.
             a["EnvironmentSystemConfiguration.json"]["EnvironmentSpecifications"][2]["Id"] =
                 "EnvironmentId1";
         },
         "assets/EnvironmentSystemConfiguration.json: EnvironmentSpecifications[2].Id: \"EnvironmentId1\" is "
         "used "
         "twice"},
        {"an upgrade that pays",
         [](auto& a) {
             // Replaces the whole list with one entry whose only fault is the negative cost. The
             // upper bound in the message is the largest signed 32-bit number.
             a["ItemConfiguration.json"]["_upgradeSpecifications"]["LevelSpecifications"] = json::parse(
                 R"([{"Level": 1, "RequiredFragmentAmount": 2, "UpgradeCost": {"Type": "Money", "Amount": -50}}])");
         },
         "assets/ItemConfiguration.json: _upgradeSpecifications.LevelSpecifications[0].UpgradeCost.Amount: "
         "-50 is "
         "out of range; expected 0 to 2147483647"},
        {"an environment removed",
         [](auto& a) { a["EnvironmentSystemConfiguration.json"]["EnvironmentSpecifications"].erase(0); },
         "assets/LevelConfiguration.json: _levelSpecifications[0].EnvironmentId: \"EnvironmentId1\" has no "
         "entry in "
         "assets/EnvironmentSystemConfiguration.json"},
        {"a billion particles",
         [](auto& a) {
             // A billion still fits a signed 32-bit integer, so it is the limit of 1000 that
             // refuses it and not an overflow.
             a["ParticleConfiguration.json"]["ParticleSpecifications"][0]["ParticleTemplate"]["Emitter"]
              ["emitCount"] = 1000000000;
         },
         "assets/ParticleConfiguration.json: ParticleSpecifications[0].ParticleTemplate.Emitter.emitCount: "
         "1000000000 is out of range; expected 0 to 1000"},
        {"a box template that does not exist",
         [](auto& a) { a["BoxingSystemConfiguration.json"]["BoxTemplate"] = "Boxes/Nope"; },
         "assets/BoxingSystemConfiguration.json: BoxTemplate: no template named \"Boxes/Nope\""},
        {"a fresh record that selects no level of the campaign",
         [](auto& a) { a["PlayerDataTemplate.json"]["selectedLevelToPlay"]["value"] = "Level999"; },
         "assets/PlayerDataTemplate.json: selectedLevelToPlay: \"Level999\" is not a level of "
         "assets/LevelConfiguration.json"},
        {"the keyword dictionaries in another shape",
         [](auto& a) { a["KeywordDictionarySet.json"] = json::array(); },
         "assets/KeywordDictionarySet.json: (top level): expected an object with the field \"dictionaries\", "
         "got []"},
        {"the keyword dictionaries without English",
         [](auto& a) { a["KeywordDictionarySet.json"]["dictionaries"]["list"].erase(0); },
         "assets/KeywordDictionarySet.json: dictionaries.list: no English dictionary; English is what every "
         "other "
         "language falls back to"},
    };
    for (const auto& c : cases) {
        // A mismatch does not stop the loop, so one run shows every case that differs, each with
        // its name.
        EXPECT_EQ(BootWith(c.mutate), c.message) << c.name;
    }
}

TEST_F(ConfigurationCheck, AMissingKeywordDictionaryIsRefused) {
    const std::string message = BootWith([](MutatedAssets& a) { a.Remove("KeywordDictionarySet.json"); });
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Whatever follows the prefix is left open.
    EXPECT_EQ(message.rfind("assets/KeywordDictionarySet.json: cannot be opened", 0), 0u) << message;
}

} // namespace
} // namespace clawline::game
