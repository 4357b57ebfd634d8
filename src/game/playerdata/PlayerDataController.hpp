#pragma once
// Owns the live player record. A first run starts from the authored template; later runs read the record
// saved under "PlayerData". Every change, money included, saves the whole record at once.
//
// A saved record that cannot be read is kept, untouched, under "PlayerData_Unreadable_<UTC time>" before
// anything else is written; the run then starts from the template so that the game stays playable, and the
// kept text can be mended by hand. A record that reads but cannot be played (levels the catalogue does not
// hold, counts or money below zero) is kept there too, whole, and the game goes on with the nearest playable
// record: unknown levels dropped, the selected level the furthest one reached, counts and money at 0.
#include "engine/core/Event.hpp"
#include "game/playerdata/PlayerData.hpp"
#include "game/playerdata/PlayerDataTemplate.hpp"
#include "game/runtime/GameSystemBase.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clawline::game {

class PlayerDataController final : public GameSystemBase<PlayerDataController> {
public:
    // `newPlayerDataTemplate` is the authored first-run record; it must outlive the system.
    explicit PlayerDataController(const PlayerDataTemplate& newPlayerDataTemplate)
        : _newPlayerDataTemplate(&newPlayerDataTemplate) {}

    // The player's money.
    ResourceContainer& Currencies() { return Record().Inventory.Currencies(); }
    game::PlayerInventory& Inventory() { return Record().Inventory; }
    // The level the next gameplay scene plays.
    const std::optional<LevelId>& GetSelectedLevelToPlay() const { return Record().SelectedLevelToPlay; }
    // Levels won so far, replays included.
    int GetPassedLevelCount() const { return Record().CumulativePassedLevelCount; }
    // The 1-based number of the level being played, replays after the campaign included: what analytics
    // report for the level.
    int CurrentCumulativeLevelNumber() const { return GetPassedLevelCount() + 1; }
    bool AllLevelsCompleted() const { return Record().AllLevelsCompleted; }
    int MaxReachedLevelId() const { return GetMaxReachedLevelOrder(); }
    // The highest level order the player may select: one past the highest completed, at most the last.
    int GetMaxReachedLevelOrder() const;
    // True when the level has been completed.
    bool TryGetProgressOfLevel(const LevelId& levelName) const;

    // Marks the level completed (saved only when it was not yet).
    void SetLevelProgress(const LevelId& levelName);
    // Chooses the level the next gameplay scene plays, and saves.
    void SetSelectedLevelToPlay(const LevelId& worldName);
    // Counts one more level won, and saves.
    void AddPassedLevelCount();
    // Marks the campaign finished, and saves.
    void SetAllLevelsCompleted();
    // Counts one more play of the named level, and saves.
    void AddCampaignLevelPlayCount(const std::string& levelName);
    // Writes the whole record under "PlayerData".
    void Save();

    // The live record.
    const PlayerData& Data() const { return Record(); }
    // Where this run kept a saved record it could not read, if it met one.
    const std::optional<std::string>& UnreadableRecordBackupKey() const noexcept {
        return _unreadableBackupKey;
    }

    static constexpr char UnreadableRecordKeyPrefix[] = "PlayerData_Unreadable_";

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    PlayerData& Record();
    const PlayerData& Record() const;
    void StartFromTemplate();
    // Reads the saved record; false when there is none or it cannot be read (then it has been kept aside).
    bool TryReadSavedRecord();
    // Mends the live record into one the game can play; says what it mended, nothing when it was sound.
    std::vector<std::string> MendRecord();
    // Copies the saved record under a new "PlayerData_Unreadable_" key and logs the fault once.
    void KeepRecordAside(const std::string& fault, const std::string& outcome);

    const PlayerDataTemplate* _newPlayerDataTemplate;
    std::unique_ptr<PlayerData> _playerData;
    std::optional<std::string> _unreadableBackupKey;
    engine::Subscription _onResourceContainerUpdated;
};

} // namespace clawline::game
