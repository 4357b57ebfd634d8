/*
 * Boots the game on prepared preference stores and checks how the player's record is loaded,
 * changed, saved and mended. Tests put a record and the fresh-save flag into the store before
 * booting, because loading happens during the boot. They then compare three things: the record in
 * memory, the text saved under the player data key, and the backup made of a record that could not
 * be used as it was. Changes go through the controller, and the tests look for them in the saved
 * text without asking for a save.
 */
#include "game/playerdata/PlayerDataController.hpp"

#include "engine/prefs/PreferenceStore.hpp"
#include "game/playerdata/PlayerDataConverter.hpp"
#include "game/playerdata/PlayerSystemsFixture.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameSystemManager.hpp"

namespace clawline::game {
namespace {

using Prefs = TarqPlayerDataManager;

// Compared as exact text, so the order of the fields and the lack of spaces matter. The money
// appears twice, under "_currencies" and under "currencies".
constexpr char FreshRecord[] =
    R"({"levelProgresses":[],"levelPlayCounts":[],)"
    R"("inventory":{"_currencies":{"Money":0},"_items":[],"_currentInstanceId":0,"currencies":{"Money":0}},)"
    R"("selectedLevelToPlay":{"value":"Level000"},"cumulativePassedLevelCount":0,"allLevelsCompleted":false})";

class PlayerDataControllerTest : public PlayerSystemsFixture {
protected:
    static std::string Saved() { return Prefs::GetStringPlayerPref(Prefs::PlayerDataKey); }
    // Boots a run whose store already holds a saved record (a later run).
    void BootWithSavedRecord(const std::string& text) {
        // The new run comes first, because the preferences written next go into its store; the
        // boot comes last, because it reads them.
        NewRun();
        // Marks the run as a later one, so that the saved record is read instead of being replaced
        // as on a first run.
        Prefs::SetBooleanPlayerPref(Prefs::IsFreshSaveKey, false);
        Prefs::SetStringPlayerPref(Prefs::PlayerDataKey, text);
        GameBootstrap::Boot(*run, "MainMenu");
    }
};

TEST_F(PlayerDataControllerTest, AFirstRunSavesTheAuthoredFreshRecordAndLaterRunsReadWhatWasSaved) {
    // The second boot below must find what the first one wrote, so the store has to outlive a run.
    UseFileForPreferences();
    Boot();
    // The default is true, so this holds only if the first run really stored false.
    EXPECT_FALSE(Prefs::GetBooleanPlayerPref(Prefs::IsFreshSaveKey, true));
    EXPECT_EQ(Saved(), FreshRecord);
    EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId::Level000);

    // Nothing saves explicitly between these four changes and the next boot; each has to reach the
    // file by itself.
    PlayerData().Currencies().Add(Resource(ResourceType::Money, 35));
    PlayerData().SetLevelProgress(LevelId::Level000);
    PlayerData().SetSelectedLevelToPlay(LevelId::Level001);
    PlayerData().AddPassedLevelCount();

    Boot(); // the next run, on the same file
    EXPECT_EQ(PlayerData().Currencies()[ResourceType::Money], 35);
    // The id is built from text here, which shows that progress is found by the level's name and
    // not by a particular object.
    EXPECT_TRUE(PlayerData().TryGetProgressOfLevel(LevelId(std::string("Level000"))));
    EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId::Level001);
    EXPECT_EQ(PlayerData().GetPassedLevelCount(), 1);
    EXPECT_EQ(PlayerData().UnreadableRecordBackupKey(), std::nullopt);
}

TEST_F(PlayerDataControllerTest, EveryChangeSavesTheWholeRecordAtOnce) {
    Boot();
    // The cases run one after another on the same player, so the changes pile up; each fragment
    // names only the field its own case touches.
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
        // The fragment shows that the field has its new value, and the comparison below that the
        // rest of the record was saved with it.
        EXPECT_NE(Saved().find(c.saved), std::string::npos) << c.what << ": " << Saved();
        EXPECT_EQ(Saved(), PlayerDataConverter::Serialize(PlayerData().Data())) << c.what;
    }
}

TEST_F(PlayerDataControllerTest, ALevelIsMarkedCompletedOnceAndPlayCountsAddUp) {
    Boot();
    PlayerData().SetLevelProgress(LevelId::Level001);
    // The same level again, this time from text: it has to be recognised by its value, and no
    // second entry may appear.
    PlayerData().SetLevelProgress(LevelId(std::string("Level001")));
    EXPECT_EQ(PlayerData().Data().LevelProgresses.size(), 1u);
    PlayerData().AddCampaignLevelPlayCount("Level002");
    PlayerData().AddCampaignLevelPlayCount("Level002");
    ASSERT_EQ(PlayerData().Data().LevelPlayCounts.size(), 1u);
    // Two calls for one level add to a single entry instead of making two.
    EXPECT_EQ(PlayerData().Data().LevelPlayCounts[0].PlayCount, 2);
}

TEST_F(PlayerDataControllerTest, TheMaxReachedLevelIsOnePastTheHighestCompletedButNeverPastTheLast) {
    Boot();
    // With nothing completed the first level, order 0, is the one reached.
    EXPECT_EQ(PlayerData().GetMaxReachedLevelOrder(), 0);
    for (const LevelId* level : {&LevelId::Level000, &LevelId::Level001, &LevelId::Level002}) {
        PlayerData().SetLevelProgress(*level);
    }
    EXPECT_EQ(PlayerData().GetMaxReachedLevelOrder(), 3);
    // Level003 is skipped, so it is the highest completed level that counts and not an unbroken
    // row. One past Level004 would be 5, but the answer stays at 4, the last level.
    PlayerData().SetLevelProgress(LevelId::Level004);
    EXPECT_EQ(PlayerData().MaxReachedLevelId(), 4);
    // Progress is accepted for a level outside the catalogue; asking for its order is what throws.
    PlayerData().SetLevelProgress(LevelId::Level040);
    EXPECT_THROW(PlayerData().GetMaxReachedLevelOrder(), engine::ArgumentException) << "not in the catalogue";
}

TEST_F(PlayerDataControllerTest, AnUnreadableSavedRecordIsKeptAsideAndTheGameStartsFromTheFreshRecord) {
    // Cut off in the middle of a key, so it cannot be parsed, although the progress at its start
    // looks complete.
    const std::string damaged =
        R"({"levelProgresses":[{"levelName":{"value":"Level003"}}],"inventory":{"_curr)";
    BootWithSavedRecord(damaged);

    const auto& backupKey = PlayerData().UnreadableRecordBackupKey();
    ASSERT_TRUE(backupKey.has_value());
    // rfind with position 0 can match only at the very start, so this checks that the key begins
    // with the prefix.
    EXPECT_EQ(backupKey->rfind(PlayerDataController::UnreadableRecordKeyPrefix, 0), 0u) << *backupKey;
    EXPECT_EQ(Prefs::GetStringPlayerPref(*backupKey), damaged) << "the unreadable text is kept as it was";
    EXPECT_TRUE(engine::Log::RecentContains(*backupKey)) << "the log says where it went";
    EXPECT_TRUE(engine::Log::RecentContains("not JSON")) << "and why";
    EXPECT_FALSE(engine::Log::RecentContains("Initialization of PlayerDataController failed"));

    EXPECT_EQ(Saved(), FreshRecord);
    EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId::Level000);
    // The game has to go on saving after the recovery, and not just start.
    PlayerData().Currencies().Add(Resource(ResourceType::Money, 3));
    EXPECT_NE(Saved().find(R"("Money":3)"), std::string::npos) << "money is saved again";
}

TEST_F(PlayerDataControllerTest, ARecordOfTheWrongShapeIsKeptAsideTooAndASecondOneDoesNotReplaceTheFirst) {
    UseFileForPreferences();
    // Valid JSON this time, but with text where a number belongs.
    BootWithSavedRecord(R"({"cumulativePassedLevelCount":"three"})");
    const std::string firstKey = PlayerData().UnreadableRecordBackupKey().value();

    // Still on the same file, so the first backup and the fresh-save flag are already there; only
    // the record is replaced.
    NewRun();
    Prefs::SetStringPlayerPref(Prefs::PlayerDataKey, "[]");
    GameBootstrap::Boot(*run, "MainMenu");
    const std::string secondKey = PlayerData().UnreadableRecordBackupKey().value();
    // Each unreadable record gets a key of its own, and the checks below show that both texts
    // survive side by side.
    EXPECT_NE(secondKey, firstKey);
    EXPECT_EQ(Prefs::GetStringPlayerPref(firstKey), R"({"cumulativePassedLevelCount":"three"})");
    EXPECT_EQ(Prefs::GetStringPlayerPref(secondKey), "[]");
}

// The arguments are pasted in as raw JSON, so a caller can write broken values: money is a whole
// member such as "Money":9 or nothing, and selected is an object or null.
std::string Record(const std::string& progresses, const std::string& money, const std::string& selected,
                   const std::string& passed) {
    return R"({"levelProgresses":[)" + progresses + R"(],"levelPlayCounts":[],"inventory":{"_currencies":{)" +
           money + R"(},"_items":[],"_currentInstanceId":0},"selectedLevelToPlay":)" + selected +
           R"(,"cumulativePassedLevelCount":)" + passed + R"(,"allLevelsCompleted":false})";
}

// The level is raw JSON as well and brings its own quotes, which is how an entry without a name
// can be written as null.
std::string Progress(const char* level) {
    return std::string(R"({"levelName":{"value":)") + level + "}}";
}

// Saved states written straight into the store, as a broken phone or a hand edit leaves them. Every one
// starts the game; an unplayable record is kept aside whole, once, and the game goes on with the nearest
// playable record (or, when it cannot be read at all, with the fresh one).
TEST_F(PlayerDataControllerTest, ARecordThatWouldLockThePlayerOutIsKeptAsideAndMended) {
    const std::string level0 = Progress(R"("Level000")"), level1 = Progress(R"("Level001")");
    const std::string selected1 = R"({"value":"Level001"})";
    const struct {
        const char* what;
        // Called twice for each case, once for the run's store and once for a scratch store, so it
        // must write the same thing both times.
        std::function<void(engine::PreferenceStore&)> save;
        // False means the record is accepted as it is, and its saved text must then stay
        // unchanged.
        bool keptAside;
        std::vector<std::string> progress;
        const char* selected;
        int passed;
        int money;
        // Null for the records that are accepted; it is read only when something was kept aside.
        const char* logged;
    } cases[] = {
        {"100,000 nested brackets",
         [](auto& s) { s.SetString("PlayerData", std::string(100000, '[') + std::string(100000, ']')); },
         true,
         {},
         "Level000",
         0,
         0,
         "nested deeper than 64 levels"},
        {"a sound record",
         [&](auto& s) { s.SetString("PlayerData", Record(level0, R"("Money":9)", selected1, "1")); },
         false,
         {"Level000"},
         "Level001",
         1,
         9,
         nullptr},
        {"a selected level the game does not have",
         [&](auto& s) {
             // Level000 and Level001 are completed, so the unknown selection is replaced by
             // Level002, the next one to play. The progress and the passed count stay.
             s.SetString("PlayerData", Record(level0 + "," + level1, "", R"({"value":"Level999"})", "2"));
         },
         true,
         {"Level000", "Level001"},
         "Level002",
         2,
         0,
         R"(selectedLevelToPlay "Level999" is now "Level002")"},
        {"an empty selected level",
         [&](auto& s) { s.SetString("PlayerData", Record("", "", R"({"value":""})", "0")); },
         true,
         {},
         "Level000",
         0,
         0,
         R"(selectedLevelToPlay "" is now "Level000")"},
        {"no selected level",
         [&](auto& s) { s.SetString("PlayerData", Record(level0, "", "null", "1")); },
         true,
         {"Level000"},
         "Level001",
         1,
         0,
         R"(selectedLevelToPlay null is now "Level001")"},
        {"progress of unknown levels and of none",
         [&](auto& s) {
             // One good entry, one unknown level and one without a name: only the good one stays,
             // and the valid selection is not touched.
             s.SetString("PlayerData",
                         Record(level0 + "," + Progress(R"("Level999")") + "," + Progress("null"), "",
                                selected1, "1"));
         },
         true,
         {"Level000"},
         "Level001",
         1,
         0,
         R"(dropped the progress of "Level999")"},
        {"money and a passed count below zero",
         [&](auto& s) {
             // Both numbers are raised to 0, although the logged text checked here is the one
             // about the money.
             s.SetString("PlayerData", Record("", R"("Money":-1000)", R"({"value":"Level000"})", "-7"));
         },
         true,
         {},
         "Level000",
         0,
         0,
         "Money -1000 is now 0"},
        {"money at the top of its range",
         [&](auto& s) { s.SetString("PlayerData", Record("", R"("Money":2147483647)", selected1, "0")); },
         false,
         {},
         "Level001",
         0,
         2147483647,
         nullptr},
        {"one field of the wrong kind",
         [&](auto& s) {
             std::string record = Record(level0, R"("Money":9)", selected1, "1");
             // The closing brace in the search finds the last field of the record; only the five
             // letters of false are replaced, so the brace remains. The other fields must keep
             // their values.
             record.replace(record.find("false}"), 5, R"("yes")");
             s.SetString("PlayerData", record);
         },
         true,
         {"Level000"},
         "Level001",
         1,
         9,
         R"(allLevelsCompleted: expected true or false, got "yes" (took its fresh value))"},
        {"money beyond its range",
         [&](auto& s) {
             // One more than the largest 32-bit signed value. The amount falls back to 0 instead
             // of stopping at the top, while the case with 2147483647 is accepted unchanged.
             s.SetString("PlayerData", Record(level0 + "," + level1, R"("Money":2147483648)",
                                              R"({"value":"Level002"})", "2"));
         },
         true,
         {"Level000", "Level001"},
         "Level002",
         2,
         0,
         "inventory._currencies.Money"},
        {"twenty thousand progress entries",
         [&](auto& s) {
             std::string progresses = level0;
             for (int i = 0; i < 20000; ++i) {
                 // Odd steps add Level001 and even ones Level999, 10000 of each. The first
                 // Level001 is kept, which leaves the 9999 repeats the log has to name; the
                 // Level999 entries are not counted among them.
                 progresses += "," + (i % 2 ? level1 : Progress(R"("Level999")"));
             }
             s.SetString("PlayerData", Record(progresses, R"("Money":4)", selected1, "2"));
         },
         true,
         {"Level000", "Level001"},
         "Level001",
         2,
         4,
         "dropped 9999 repeated progress entries"},
        {"a progress entry of the wrong shape",
         [&](auto& s) {
             // The second entry has a plain text where an object is expected. Only that entry is
             // lost; Level000 before it stays.
             s.SetString("PlayerData", Record(level0 + R"(,{"levelName":"Level001"})", "", selected1, "1"));
         },
         true,
         {"Level000"},
         "Level001",
         1,
         0,
         "dropped 1 unreadable progress entries (the first: levelProgresses[1].levelName: expected an "
         "object"},
        {"a record that is not text",
         [](auto& s) { s.SetInt("PlayerData", 5); },
         true,
         {},
         "Level000",
         0,
         0,
         "it is empty, or not text"},
        {"a byte that is not text",
         [](auto& s) { s.SetString("PlayerData", "{\"levelPlayCounts\":[{\"worldName\":\"\xff\"}]}"); },
         true,
         {},
         "Level000",
         0,
         0,
         "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        // Otherwise a line logged by an earlier case could satisfy the log checks of this one.
        engine::Log::ClearRecent();
        engine::PreferenceStore& store = run->Preferences();
        Prefs::SetBooleanPlayerPref(Prefs::IsFreshSaveKey, false);
        c.save(store);
        // The boot may replace the record in the run's store, so a second store in memory keeps
        // what was written, for comparison afterwards.
        engine::PreferenceStore scratch(engine::PreferenceStore::MemoryPath);
        c.save(scratch);
        GameBootstrap::Boot(*run, "MainMenu");
        // Stops here if the boot left no controller, since the checks below all read through it.
        ASSERT_NE(PlayerDataController::Instance(), nullptr);
        EXPECT_FALSE(engine::Log::RecentContains("Initialization of PlayerDataController failed"));

        const game::PlayerData& record = PlayerData().Data();
        std::vector<std::string> progress;
        for (const LevelProgress& entry : record.LevelProgresses) {
            // An entry without a name would show as "null" in the list and fail the comparison
            // instead of going unnoticed.
            progress.push_back(entry.LevelName.Value().value_or("null"));
        }
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(PlayerData().GetSelectedLevelToPlay(), LevelId(std::string(c.selected)));
        EXPECT_EQ(PlayerData().GetPassedLevelCount(), c.passed);
        // Starts at 0, the amount expected for the records that name no money.
        std::int32_t money = 0;
        PlayerData().Currencies().TryGetAmount(ResourceType::Money, money);
        EXPECT_EQ(money, c.money);
        // A mended record is saved in its new form; an accepted one must still be the very text
        // that was written, not a rewritten copy.
        EXPECT_EQ(Saved(),
                  c.keptAside ? PlayerDataConverter::Serialize(record) : scratch.GetString("PlayerData"))
            << "the mended record is what is saved";

        const auto& aside = PlayerData().UnreadableRecordBackupKey();
        ASSERT_EQ(aside.has_value(), c.keptAside);
        if (aside) {
            // Read both as text and as a number, each with a default, because one case stores the
            // integer 5: its backup has to be a number too and not the text of one.
            EXPECT_EQ(store.GetString(*aside, "?"), scratch.GetString("PlayerData", "?")) << "kept whole";
            EXPECT_EQ(store.GetInt(*aside, -1), scratch.GetInt("PlayerData", -1)) << "of its own kind";
            int lines = 0;
            for (const engine::LogLine& line : engine::Log::Recent()) {
                // Adds 1 for a line that names the backup key, so a loss reported twice fails as
                // well as one not reported.
                lines += line.text.find(*aside) != std::string::npos;
            }
            EXPECT_EQ(lines, 1) << "logged once";
            EXPECT_TRUE(engine::Log::RecentContains(c.logged)) << "naming what was wrong";
        }
    }
}

// The money starts 47 below the top and gets 100 more, and the counter is already at the top; both
// must end at 2147483647 and be saved so.
TEST_F(PlayerDataControllerTest, MoneyAndCountersStopAtTheTopInsteadOfWrapping) {
    BootWithSavedRecord(Record("", R"("Money":2147483600)", R"({"value":"Level000"})", "2147483647"));
    PlayerData().Currencies().Add(Resource(ResourceType::Money, 100));
    PlayerData().AddPassedLevelCount();
    EXPECT_EQ(PlayerData().Currencies()[ResourceType::Money], 2147483647);
    EXPECT_EQ(PlayerData().GetPassedLevelCount(), 2147483647);
    EXPECT_NE(Saved().find(R"("cumulativePassedLevelCount":2147483647)"), std::string::npos) << Saved();
}

TEST_F(PlayerDataControllerTest, AMissingSavedRecordOnALaterRunStartsFromTheFreshRecord) {
    NewRun();
    // The flag says a record was saved, but none is in the store. That counts as missing, not as
    // unreadable, so no backup is made.
    Prefs::SetBooleanPlayerPref(Prefs::IsFreshSaveKey, false);
    GameBootstrap::Boot(*run, "MainMenu");
    EXPECT_EQ(Saved(), FreshRecord);
    EXPECT_EQ(PlayerData().UnreadableRecordBackupKey(), std::nullopt) << "nothing to keep";
}

} // namespace
} // namespace clawline::game
