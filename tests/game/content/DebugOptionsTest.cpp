// The debug options as the panel lists and runs them, on the real game booted headless.
#include "../../scenarios/GameRunFixture.hpp"

#include "engine/platform/DebugPanel.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/content/DebugPanelEntries.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace clawline::game {
namespace {

// The constructor adds the panel and its entries before any test boots the game. The member is
// only a reference to what AddModule returned, so it must not outlive the engine held by the base
// fixture.
class DebugPanelEntriesTest : public GameRunFixture {
protected:
    DebugPanelEntriesTest() : panel(engine.AddModule(std::make_unique<engine::DebugPanel>())) {
        DebugPanelEntries::AddTo(panel);
    }
    void StartLevel() {
        Boot();
        LevelManager::Instance()->StartLevel();
        TickSeconds(0.5);
    }
    // Presses the button, and the level completes with that outcome once the front end runs it.
    void CompleteThroughThePanel(bool win) {
        // The level has to be running first, because the behaviour fetched on the next line is
        // taken from it by reference.
        StartLevel();
        GameSpecificLevelBehaviour& level = *LevelManager::Instance()->LevelBehaviour();
        // Declared before the subscription, whose callback captures it by reference: locals are
        // destroyed in reverse order, so the callback goes first. A list rather than a flag also
        // shows a completion that fires twice.
        std::vector<bool> completions;
        const engine::Subscription completed =
            level.Completed.Subscribe([&](bool won) { completions.push_back(won); });
        ASSERT_TRUE(panel.RequestAction("GameCycle", win ? "WinLevel" : "LoseLevel"));
        // RequestAction may only queue the press. A game tick must leave the level running, and
        // the outcome arrives when RunRequestedActions is called.
        Tick();
        EXPECT_TRUE(completions.empty());
        panel.RunRequestedActions();
        EXPECT_EQ(completions, std::vector<bool>{win});
        EXPECT_EQ(panel.Read("Level"), "Level000 (order 0), completed");
        // Two seconds of game time let the end panel open. The count must be exactly 1, so a panel
        // opened twice fails as well as one that never opens.
        TickSeconds(2.0);
        EXPECT_EQ(Panel(win ? "VictoryPanel" : "LosePanel")->opened, 1);
    }
    engine::DebugPanel& panel;
};

TEST_F(DebugPanelEntriesTest, ListsTheGameCycleOptionsAndTheRunningLevelAndPanel) {
    StartLevel();
    ASSERT_EQ(panel.Categories().size(), 1u);
    const engine::DebugCategory& gameCycle = panel.Categories()[0];
    EXPECT_EQ(gameCycle.name, "GameCycle");
    std::vector<std::string> names;
    for (const engine::DebugAction& action : gameCycle.actions) {
        names.push_back(action.name);
    }
    // The vectors are compared element by element, so the order of the buttons is checked along
    // with their names.
    EXPECT_EQ(names, (std::vector<std::string>{"WinLevel", "LoseLevel", "ResetPreferencesAndQuit"}));
    EXPECT_EQ(panel.Read("Level"), "Level000 (order 0)");
    EXPECT_EQ(panel.Read("Panel"), "InGamePanel");
    EXPECT_EQ(panel.Read("Scene"), "Gameplay");
}

TEST_F(DebugPanelEntriesTest, TheWinButtonCompletesTheRunningLevelWhenTheFrontEndRunsIt) {
    CompleteThroughThePanel(true);
}

TEST_F(DebugPanelEntriesTest, TheLoseButtonCompletesTheRunningLevelWhenTheFrontEndRunsIt) {
    CompleteThroughThePanel(false);
}

TEST_F(DebugPanelEntriesTest, OutsideTheGameplaySceneThereIsNoLevelToComplete) {
    Boot("MainMenu");
    Tick();
    EXPECT_EQ(panel.Read("Level"), "(none)");
    // Without a level the options report false and do nothing else the test has to handle, so they
    // can be called from any scene.
    EXPECT_FALSE(DebugOptions::WinLevel());
    EXPECT_FALSE(DebugOptions::LoseLevel());
}

// Every key the game writes, plus one of the per-device flags.
std::vector<std::string> SavedKeys() {
    return {TarqPlayerDataManager::PlayerDataKey,          TarqPlayerDataManager::IsFreshSaveKey,
            TarqPlayerDataManager::CurrentLevelKey,        TarqPlayerDataManager::HapticEnabledKey,
            TarqPlayerDataManager::SoundEffectsEnabledKey, TarqPlayerDataManager::TutorialShownKey("Grab")};
}

TEST(ResetPreferencesAndQuitTest, DeletesEverySavedKeyAndQuitsSoTheNextStartIsAFirstRun) {
    // The process id in the directory name keeps test processes running at the same time from
    // sharing a preference file.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("clawline-reset-test-" + std::to_string(::getpid()));
    const std::string path = (directory / "preferences.sqlite3").string();
    {
        engine::EngineConfig config;
        config.preferencesPath = path;
        engine::Engine engine(config);
        GameBootstrap::RegisterContent(engine);
        GameBootstrap::Boot(engine, "Gameplay");
        LevelManager::Instance()->StartLevel();
        for (int frame = 0; frame < 60; ++frame) {
            engine.Tick(1.f / 60.f);
        }
        engine::PreferenceStore& store = engine.Preferences();
        // These values are written by hand so that the keys exist whatever the one second of play
        // saved. The loop below asserts it, since finding a key gone later proves nothing if it
        // was never there.
        store.SetInt(TarqPlayerDataManager::CurrentLevelKey, 3);
        store.SetInt(TarqPlayerDataManager::HapticEnabledKey, 0);
        store.SetInt(TarqPlayerDataManager::SoundEffectsEnabledKey, 0);
        store.SetInt(TarqPlayerDataManager::TutorialShownKey("Grab"), 1);
        for (const std::string& key : SavedKeys()) {
            ASSERT_TRUE(store.HasKey(key)) << key;
        }
        EXPECT_TRUE(DebugOptions::Find("ResetPreferencesAndQuit")->run());
        EXPECT_TRUE(engine.QuitRequested());
        for (const std::string& key : SavedKeys()) {
            EXPECT_FALSE(store.HasKey(key)) << key;
        }
    } // the run ends: every system and object goes
    {
        // A new store on the same path reads what the finished run left on disk. This catches a
        // save made during shutdown, which the checks inside the block above come too early to
        // see.
        engine::PreferenceStore next(path);
        for (const std::string& key : SavedKeys()) {
            EXPECT_FALSE(next.HasKey(key)) << key << " came back while the game shut down";
        }
    }
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace clawline::game
