#include "game/playerdata/PlayerDataController.hpp"

#include "engine/core/Errors.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "game/gamecycle/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataConverter.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/sdk/TarqLogger.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

namespace clawline::game {
namespace {

std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

void PlayerDataController::OnInitialize() {
    if (TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::IsFreshSaveKey, true)) {
        // The record is written before the flag, so that a run stopped in between starts fresh again.
        StartFromTemplate();
        TarqPlayerDataManager::SetBooleanPlayerPref(TarqPlayerDataManager::IsFreshSaveKey, false);
    } else if (!TryReadSavedRecord()) {
        StartFromTemplate();
    }
    _onResourceContainerUpdated = Currencies().Updated.Subscribe([this] { Save(); });
}

void PlayerDataController::StartFromTemplate() {
    _playerData = _newPlayerDataTemplate->MakeRecord();
    Save();
}

bool PlayerDataController::TryReadSavedRecord() {
    if (!engine::PreferenceStore::Current().HasKey(TarqPlayerDataManager::PlayerDataKey)) {
        TarqLogger::LogError("No saved player record was found; the game starts from the fresh-save record.");
        return false;
    }
    const std::string text = TarqPlayerDataManager::GetStringPlayerPref(TarqPlayerDataManager::PlayerDataKey);
    try {
        _playerData = PlayerDataConverter::Deserialize(text, "saved PlayerData");
        return true;
    } catch (const SaveFormatException& error) {
        KeepUnreadableRecord(text, error.what());
        return false;
    }
}

void PlayerDataController::KeepUnreadableRecord(const std::string& text, const std::string& reason) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string stem = UnreadableRecordKeyPrefix + UtcTimestamp();
    std::string key = stem;
    for (int copy = 2; store.HasKey(key); ++copy) {
        key = stem + "-" + std::to_string(copy);
    }
    TarqPlayerDataManager::SetStringPlayerPref(key, text);
    _unreadableBackupKey = key;
    TarqLogger::LogError("The saved player record could not be read (" + reason + "). It is kept under \"" +
                         key + "\"; the game starts from the fresh-save record.");
}

const PlayerData& PlayerDataController::Record() const {
    if (!_playerData) {
        throw engine::InvalidOperationException(
            "The player record is read before PlayerDataController started");
    }
    return *_playerData;
}

PlayerData& PlayerDataController::Record() {
    return const_cast<PlayerData&>(std::as_const(*this).Record());
}

int PlayerDataController::GetMaxReachedLevelOrder() const {
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    int maxOrder = -1;
    for (const LevelProgress& progress : Record().LevelProgresses) {
        maxOrder = std::max(maxOrder, levels.GetSpecificationOfLevel(progress.LevelName).LevelOrder);
    }
    return std::min(maxOrder + 1, static_cast<int>(levels.AllLevels().size()) - 1);
}

bool PlayerDataController::TryGetProgressOfLevel(const LevelId& levelName) const {
    const auto& progresses = Record().LevelProgresses;
    return std::any_of(progresses.begin(), progresses.end(),
                       [&](const LevelProgress& progress) { return progress.LevelName == levelName; });
}

void PlayerDataController::SetLevelProgress(const LevelId& levelName) {
    if (TryGetProgressOfLevel(levelName)) {
        return;
    }
    Record().LevelProgresses.emplace_back(levelName);
    Save();
}

void PlayerDataController::SetSelectedLevelToPlay(const LevelId& worldName) {
    Record().SelectedLevelToPlay = worldName;
    Save();
}

void PlayerDataController::AddPassedLevelCount() {
    ++Record().CumulativePassedLevelCount;
    Save();
}

void PlayerDataController::SetAllLevelsCompleted() {
    Record().AllLevelsCompleted = true;
    Save();
}

void PlayerDataController::AddCampaignLevelPlayCount(const std::string& levelName) {
    auto& counts = Record().LevelPlayCounts;
    const auto entry = std::find_if(counts.begin(), counts.end(), [&](const LevelPlayCount& count) {
        return count.WorldName == levelName;
    });
    if (entry != counts.end()) {
        ++entry->PlayCount;
    } else {
        counts.push_back({levelName, 1});
    }
    Save();
}

void PlayerDataController::Save() {
    TarqPlayerDataManager::SetStringPlayerPref(TarqPlayerDataManager::PlayerDataKey,
                                               PlayerDataConverter::Serialize(Record()));
}

} // namespace clawline::game
