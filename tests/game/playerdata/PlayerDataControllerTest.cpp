#include "game/playerdata/PlayerDataController.hpp"

#include "engine/prefs/PreferenceStore.hpp"
#include "game/playerdata/PlayerDataConverter.hpp"
#include "game/playerdata/PlayerSystemsFixture.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameSystemManager.hpp"

namespace clawline::game {
namespace {

using Prefs = TarqPlayerDataManager;

constexpr char FreshRecord[] =
    R"({"levelProgresses":[],"levelPlayCounts":[],)"
    R"("inventory":{"_currencies":{"Money":0},"_items":[],"_currentInstanceId":0,"currencies":{"Money":0}},)"
    R"("selectedLevelToPlay":{"value":"Level000"},"cumulativePassedLevelCount":0,"allLevelsCompleted":false})";

class PlayerDataControllerTest : public PlayerSystemsFixture {
protected:
    static std::string Saved() { return Prefs::GetStringPlayerPref(Prefs::PlayerDataKey); }
    // Boots a run whose store already holds a saved record (a later run).
    void BootWithSavedRecord(const std::string& text) {
        NewRun();
        Prefs::SetBooleanPlayerPref(Prefs::IsFreshSaveKey, false);
        Prefs::SetStringPlayerPref(Prefs::PlayerDataKey, text);
        GameBootstrap::Boot(*run, "MainMenu");
    }
};

TEST_F(PlayerDataControllerTest, AFirstRunSavesTheAuthoredFreshRecordAndLaterRunsReadWhatWasSaved) {
    UseFileForPreferences();
    Boot();
    EXPECT_FALSE(Prefs::GetBooleanPlayerPref(Prefs::IsFreshSaveKey, true));
    EXPECT_EQ(Saved(), FreshRecord);
    EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId::Level000);

    PlayerData().Currencies().Add(Resource(ResourceType::Money, 35));
    PlayerData().SetLevelProgress(LevelId::Level000);
    PlayerData().SetSelectedLevelToPlay(LevelId::Level001);
    PlayerData().AddPassedLevelCount();

    Boot(); // the next run, on the same file
    EXPECT_EQ(PlayerData().Currencies()[ResourceType::Money], 35);
    EXPECT_TRUE(PlayerData().TryGetProgressOfLevel(LevelId(std::string("Level000"))));
    EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId::Level001);
    EXPECT_EQ(PlayerData().GetPassedLevelCount(), 1);
    EXPECT_EQ(PlayerData().UnreadableRecordBackupKey(), std::nullopt);
}

TEST_F(PlayerDataControllerTest, EveryChangeSavesTheWholeRecordAtOnce) {
    Boot();
    const struct {
        const char* what;
        std::function<void(PlayerDataController&)> change;
        const char* saved;
    } cases[] = {
        {"money", [](auto& p) { p.Currencies().Add(Resource(ResourceType::Money, 12)); },
         R"("_currencies":{"Money":12})"},
        {"progress", [](auto& p) { p.SetLevelProgress(LevelId::Level003); },
         R"("levelProgresses":[{"levelName":{"value":"Level003"}}])"},
        {"selection", [](auto& p) { p.SetSelectedLevelToPlay(LevelId::Level004); },
         R"("selectedLevelToPlay":{"value":"Level004"})"},
        {"passed count", [](auto& p) { p.AddPassedLevelCount(); }, R"("cumulativePassedLevelCount":1)"},
        {"campaign", [](auto& p) { p.SetAllLevelsCompleted(); }, R"("allLevelsCompleted":true)"},
        {"play count", [](auto& p) { p.AddCampaignLevelPlayCount("Level002"); },
         R"("levelPlayCounts":[{"worldName":"Level002","playCount":1}])"},
    };
    for (const auto& c : cases) {
        c.change(PlayerData());
        EXPECT_NE(Saved().find(c.saved), std::string::npos) << c.what << ": " << Saved();
        EXPECT_EQ(Saved(), PlayerDataConverter::Serialize(PlayerData().Data())) << c.what;
    }
}

TEST_F(PlayerDataControllerTest, ALevelIsMarkedCompletedOnceAndPlayCountsAddUp) {
    Boot();
    PlayerData().SetLevelProgress(LevelId::Level001);
    PlayerData().SetLevelProgress(LevelId(std::string("Level001")));
    EXPECT_EQ(PlayerData().Data().LevelProgresses.size(), 1u);
    PlayerData().AddCampaignLevelPlayCount("Level002");
    PlayerData().AddCampaignLevelPlayCount("Level002");
    ASSERT_EQ(PlayerData().Data().LevelPlayCounts.size(), 1u);
    EXPECT_EQ(PlayerData().Data().LevelPlayCounts[0].PlayCount, 2);
}

TEST_F(PlayerDataControllerTest, TheMaxReachedLevelIsOnePastTheHighestCompletedButNeverPastTheLast) {
    Boot();
    EXPECT_EQ(PlayerData().GetMaxReachedLevelOrder(), 0);
    for (const LevelId* level : {&LevelId::Level000, &LevelId::Level001, &LevelId::Level002}) {
        PlayerData().SetLevelProgress(*level);
    }
    EXPECT_EQ(PlayerData().GetMaxReachedLevelOrder(), 3);
    PlayerData().SetLevelProgress(LevelId::Level004);
    EXPECT_EQ(PlayerData().MaxReachedLevelId(), 4);
    PlayerData().SetLevelProgress(LevelId::Level040);
    EXPECT_THROW(PlayerData().GetMaxReachedLevelOrder(), engine::ArgumentException) << "not in the catalogue";
}

TEST_F(PlayerDataControllerTest, AnUnreadableSavedRecordIsKeptAsideAndTheGameStartsFromTheFreshRecord) {
    const std::string damaged =
        R"({"levelProgresses":[{"levelName":{"value":"Level003"}}],"inventory":{"_curr)";
    BootWithSavedRecord(damaged);

    const auto& backupKey = PlayerData().UnreadableRecordBackupKey();
    ASSERT_TRUE(backupKey.has_value());
    EXPECT_EQ(backupKey->rfind(PlayerDataController::UnreadableRecordKeyPrefix, 0), 0u) << *backupKey;
    EXPECT_EQ(Prefs::GetStringPlayerPref(*backupKey), damaged) << "the unreadable text is kept as it was";
    EXPECT_TRUE(engine::Log::RecentContains(*backupKey)) << "the log says where it went";
    EXPECT_TRUE(engine::Log::RecentContains("not JSON")) << "and why";
    EXPECT_FALSE(engine::Log::RecentContains("Initialization of PlayerDataController failed"));

    EXPECT_EQ(Saved(), FreshRecord);
    EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId::Level000);
    PlayerData().Currencies().Add(Resource(ResourceType::Money, 3));
    EXPECT_NE(Saved().find(R"("Money":3)"), std::string::npos) << "money is saved again";
}

TEST_F(PlayerDataControllerTest, ARecordOfTheWrongShapeIsKeptAsideTooAndASecondOneDoesNotReplaceTheFirst) {
    UseFileForPreferences();
    BootWithSavedRecord(R"({"cumulativePassedLevelCount":"three"})");
    const std::string firstKey = PlayerData().UnreadableRecordBackupKey().value();

    NewRun();
    Prefs::SetStringPlayerPref(Prefs::PlayerDataKey, "[]");
    GameBootstrap::Boot(*run, "MainMenu");
    const std::string secondKey = PlayerData().UnreadableRecordBackupKey().value();
    EXPECT_NE(secondKey, firstKey);
    EXPECT_EQ(Prefs::GetStringPlayerPref(firstKey), R"({"cumulativePassedLevelCount":"three"})");
    EXPECT_EQ(Prefs::GetStringPlayerPref(secondKey), "[]");
}

TEST_F(PlayerDataControllerTest, AMissingSavedRecordOnALaterRunStartsFromTheFreshRecord) {
    NewRun();
    Prefs::SetBooleanPlayerPref(Prefs::IsFreshSaveKey, false);
    GameBootstrap::Boot(*run, "MainMenu");
    EXPECT_EQ(Saved(), FreshRecord);
    EXPECT_EQ(PlayerData().UnreadableRecordBackupKey(), std::nullopt) << "nothing to keep";
}

} // namespace
} // namespace clawline::game
