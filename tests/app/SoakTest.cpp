// The suite's short form of tools/soak.py: the sanitised bot plays on from a saved state at the late levels
// where freed objects were once read, instead of playing up to them.
#include "HarnessRun.hpp"

#include "engine/prefs/PreferenceStore.hpp"

namespace clawline::app {
namespace {

// A player who has won every level before `level` and seen what each brought.
void SaveStateAt(const fs::path& data, int level) {
    fs::create_directories(data);
    engine::PreferenceStore store((data / "preferences.sqlite3").string());
    json record = {{"levelPlayCounts", json::array()},
                   {"inventory",
                    {{"_currencies", {{"Money", 2000}}},
                     {"_items", json::array()},
                     {"_currentInstanceId", 0},
                     {"currencies", {{"Money", 2000}}}}},
                   {"cumulativePassedLevelCount", level},
                   {"allLevelsCompleted", false}};
    char name[16];
    for (int n = 0; n < level; ++n) {
        std::snprintf(name, sizeof name, "Level%03d", n);
        record["levelProgresses"].push_back({{"levelName", {{"value", name}}}});
    }
    std::snprintf(name, sizeof name, "Level%03d", level);
    record["selectedLevelToPlay"] = {{"value", name}};
    store.SetString("PlayerData", record.dump());
    store.SetInt("currentLevel", level + 1);
    for (const char* shown :
         {"IsFreshSave", "Tutorial_GrabAndReleaseToys_Shown", "Feature_HiddenToy_Shown",
          "Feature_RocketUnlocked_Shown", "Feature_OctopusUnlocked_Shown", "Feature_PiggyUnlocked_Shown",
          "Feature_BeachBallUnlocked_Shown", "Feature_RadioUnlocked_Shown"}) {
        store.SetInt(shown, std::string_view(shown) == "IsFreshSave" ? 0 : 1);
    }
}

struct Soak {
    std::uint64_t seed;
    int level;
};

class SoakFromSavedState : public HarnessRun, public testing::WithParamInterface<Soak> {};

TEST_P(SoakFromSavedState, TheBotPlaysALateLevelThroughWithNothingFreedUnderIt) {
    RunOptions options = Options(json());
    SaveStateAt(options.dataDir, GetParam().level);
    options.scene = "MainMenu"; // through the loading screen, as a player comes back
    options.sdkDelay = 0.1;
    options.autoplay = true;
    options.levels = 1;
    options.seed = GetParam().seed;
    options.maxSeconds = 900;
    ASSERT_EQ(RunGame(options), ExitNormal);
    const json state = State();
    char expected[16];
    std::snprintf(expected, sizeof expected, "Level%03d", GetParam().level);
    EXPECT_EQ(state["level"]["id"], expected) << "the saved state was played on from";
    EXPECT_TRUE(state["level"]["completed"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(LateLevels, SoakFromSavedState,
                         testing::Values(Soak{161, 27}, Soak{2053, 41}, Soak{7, 50}),
                         [](const testing::TestParamInfo<Soak>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Level" +
                                    std::to_string(info.param.level);
                         });

} // namespace
} // namespace clawline::app
