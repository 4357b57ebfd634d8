/*
 * Brings the live player record into memory at start and writes it back whole after every change.
 * A first run copies the template; a later run parses the saved text, repairs it field by field,
 * then checks it against the level catalogue, and falls back to the template when it cannot be
 * read. Every accessor goes through Record(), which throws until OnInitialize has set _playerData,
 * so initialization must come first. The setters change the record in memory and then call Save,
 * and money changes reach Save through the subscription made at the end of OnInitialize.
 */
#include "game/playerdata/PlayerDataController.hpp"

#include "engine/core/Errors.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataConverter.hpp"
#include "game/playerdata/PlayerDataMending.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/sdk/TarqLogger.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <unordered_set>
#include <utility>

namespace clawline::game {
namespace {

// The text has a resolution of one second, so two calls in the same second return the same stamp;
// KeepRecordAside therefore looks for a free key itself.
std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : "; ") + part;
    }
    return text;
}

// The quotes keep a level that is really called null apart from an id without a value, which is
// written bare.
std::string Named(const std::optional<std::string>& name) {
    return name ? "\"" + *name + "\"" : "null";
}

// An id without a value is never in the catalogue, whatever the catalogue holds.
bool InCatalogue(const LevelConfiguration& levels, const LevelId& id) {
    const auto& all = levels.AllLevels();
    return id.Value() && std::any_of(all.begin(), all.end(),
                                     [&](const LevelSpecification& level) { return level.LevelName == id; });
}

// Keeps the first entry of each level the catalogue holds; what it cannot hold (unknown levels, repeats) is
// dropped and counted, so that a record of a million entries costs one line and not a slow game.
template <typename Entry, typename NameOf>
void KeepCatalogueEntries(std::vector<Entry>& entries, const LevelConfiguration& levels, NameOf nameOf,
                          const std::string& what, std::vector<std::string>& mended) {
    std::unordered_set<std::string> catalogue, seen;
    for (const LevelSpecification& level : levels.AllLevels()) {
        catalogue.insert(level.LevelName.Value().value_or(""));
    }
    std::vector<Entry> kept;
    std::size_t unknown = 0, repeated = 0;
    std::string firstUnknown;
    for (Entry& entry : entries) {
        const std::optional<std::string> name = nameOf(entry);
        if (!name || !catalogue.contains(*name)) {
            // The post-increment compares the old count, so only the first unknown name is
            // remembered. Three unknown entries give the first name "and of 2 more".
            firstUnknown = unknown++ == 0 ? Named(name) : firstUnknown;
        } else if (!seen.insert(*name).second) {
            // A repeat is dropped, not merged: play counts of 3 and then 5 for one level leave 3.
            ++repeated;
        } else {
            kept.push_back(std::move(entry));
        }
    }
    // The kept entries stay in their saved order, which for progress is the order of first
    // completion.
    entries = std::move(kept);
    if (unknown > 0) {
        mended.push_back("dropped the " + what + " of " + firstUnknown +
                         (unknown > 1 ? " and of " + std::to_string(unknown - 1) + " more" : "") +
                         ", not a level of the game");
    }
    if (repeated > 0) {
        mended.push_back("dropped " + std::to_string(repeated) + " repeated " + what + " entries");
    }
}

} // namespace

// A record that names levels the catalogue does not hold, or holds counts below zero, would leave the player
// with no level to play (or a level that never loads): the nearest record the game can play replaces it.
std::vector<std::string> PlayerDataController::MendRecord() {
    PlayerData& record = Record();
    std::vector<std::string> mended;
    auto clamp = [&](std::int32_t& value, const std::string& what) {
        if (value < 0) {
            mended.push_back(what + " " + std::to_string(value) + " is now 0");
            value = 0;
        }
    };
    clamp(record.CumulativePassedLevelCount, "cumulativePassedLevelCount");
    for (LevelPlayCount& count : record.LevelPlayCounts) {
        clamp(count.PlayCount, "levelPlayCounts " + count.WorldName);
    }
    // The raises are collected first and added after the loop, so that the container does not
    // change while it is walked. An amount of -40 gives a raise of 40, which brings it to 0.
    std::vector<Resource> raises;
    for (const auto& [type, amount] : record.Inventory.Currencies()) {
        std::int32_t clamped = amount;
        clamp(clamped, type.Value());
        if (clamped != amount) {
            raises.emplace_back(type, clamped - amount);
        }
    }
    for (const Resource& raise : raises) {
        record.Inventory.Currencies().Add(raise);
    }

    const GameConfiguration* configuration = GameConfiguration::Instance();
    // Without a configuration there is no catalogue to check against, so only the counts and the
    // money have been mended. The return also protects the call of GetMaxReachedLevelOrder below,
    // which uses the configuration without a check.
    if (!configuration) {
        return mended;
    }
    const LevelConfiguration& levels = configuration->LevelConfiguration();
    // Progress must be filtered before the selected level is chosen: GetMaxReachedLevelOrder looks
    // up the specification of every completed level and should meet only levels of the catalogue.
    KeepCatalogueEntries(
        record.LevelProgresses, levels, [](const LevelProgress& entry) { return entry.LevelName.Value(); },
        "progress", mended);
    KeepCatalogueEntries(
        record.LevelPlayCounts, levels,
        [](const LevelPlayCount& entry) { return std::optional<std::string>(entry.WorldName); }, "play count",
        mended);
    const std::optional<LevelId>& selected = record.SelectedLevelToPlay;
    if (!selected || !InCatalogue(levels, *selected)) {
        // `selected` refers to the field that is overwritten next, so the old name has to be
        // copied out first for the message.
        const std::string was = selected ? Named(selected->Value()) : "null";
        // The furthest level the mended progress lets the player play.
        record.SelectedLevelToPlay = levels.GetLevelIdFromLevelOrder(GetMaxReachedLevelOrder());
        mended.push_back("selectedLevelToPlay " + was + " is now " +
                         Named(record.SelectedLevelToPlay->Value()));
    }
    return mended;
}

void PlayerDataController::OnInitialize() {
    // A missing flag counts as true, so a store that has never been written to is a first run.
    if (TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::IsFreshSaveKey, true)) {
        // The record and the flag are one commit: a run stopped before it starts fresh again.
        engine::PreferenceBatch firstRun;
        StartFromTemplate();
        TarqPlayerDataManager::SetBooleanPlayerPref(TarqPlayerDataManager::IsFreshSaveKey, false);
        firstRun.Commit();
    } else {
        // A record kept aside and the one that replaces it are one commit too.
        engine::PreferenceBatch reading;
        // False covers both a missing and an unreadable record; an unreadable one has already been
        // copied aside, so the template may now overwrite it.
        if (!TryReadSavedRecord()) {
            StartFromTemplate();
        }
        reading.Commit();
    }
    // Subscribed last for two reasons: the raises made while mending do not trigger saves, and the
    // container belongs to the record now in _playerData. Replacing that record later would leave
    // the subscription on the old container.
    _onResourceContainerUpdated = Currencies().Updated.Subscribe([this] { Save(); });
}

// Overwrites whatever is stored under the record's key, so a caller that wants to keep the old
// value must copy it before.
void PlayerDataController::StartFromTemplate() {
    _playerData = _newPlayerDataTemplate->MakeRecord();
    Save();
}

bool PlayerDataController::TryReadSavedRecord() {
    // With no stored value there is nothing to keep aside, so no backup key is set on this path.
    if (!engine::PreferenceStore::Current().HasKey(TarqPlayerDataManager::PlayerDataKey)) {
        TarqLogger::LogError("No saved player record was found; the game starts from the fresh-save record.");
        return false;
    }
    const std::string text = TarqPlayerDataManager::GetStringPlayerPref(TarqPlayerDataManager::PlayerDataKey);
    const std::string source = "saved PlayerData";
    std::vector<std::string> mended;
    try {
        // SaveNode holds only pointers to the JSON and to the source name, so both must be locals
        // that live through the whole reading.
        const SaveJson json = ParseSaveJson(text, source);
        MendedRecord read = ReadRecordMending(SaveNode(json, source), *_newPlayerDataTemplate->MakeRecord());
        // Assigned only after the reading has succeeded, and before MendRecord, which works on the
        // live record.
        _playerData = std::move(read.record);
        mended = std::move(read.mended);
    } catch (const SaveFormatException& error) {
        const std::string reason = text.empty() ? "it is empty, or not text" : error.what();
        KeepRecordAside("could not be read (" + reason + ")", "the game starts from the fresh-save record");
        return false;
    }
    // The first pass repaired values that could not be read; this one repairs values that read
    // well but break the rules of the game, such as an unknown level. Both lists end up in one log
    // line.
    for (std::string& more : MendRecord()) {
        mended.push_back(std::move(more));
    }
    if (!mended.empty()) {
        // The copy is taken from the store, so it must come before Save, which replaces the
        // original with the mended record. A record that needed no mending is not written here.
        KeepRecordAside("held what the game cannot play (" + Joined(mended) + ")",
                        "the game goes on with the record mended");
        Save();
    }
    return true;
}

// The saved record exactly as it was, of whatever kind, so that it can be mended by hand.
void PlayerDataController::KeepRecordAside(const std::string& fault, const std::string& outcome) {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string stem = UnreadableRecordKeyPrefix + UtcTimestamp();
    std::string key = stem;
    // The first key has no suffix; if it is taken, the next tries end in "-2", then "-3", so an
    // earlier copy is never overwritten.
    for (int copy = 2; store.HasKey(key); ++copy) {
        key = stem + "-" + std::to_string(copy);
    }
    store.CopyValue(TarqPlayerDataManager::PlayerDataKey, key);
    // Set for a mended record as well as for one that could not be read at all.
    _unreadableBackupKey = key;
    TarqLogger::LogError("The saved player record " + fault + ". It is kept under \"" + key + "\"; " +
                         outcome + ".");
}

const PlayerData& PlayerDataController::Record() const {
    if (!_playerData) {
        throw engine::InvalidOperationException(
            "The player record is read before PlayerDataController started");
    }
    return *_playerData;
}

PlayerData& PlayerDataController::Record() {
    // as_const selects the const overload, which holds the check; without it this function would
    // call itself. The cast is valid because _playerData points to a non-const record.
    return const_cast<PlayerData&>(std::as_const(*this).Record());
}

int PlayerDataController::GetMaxReachedLevelOrder() const {
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    // Starting at -1 makes a player without progress reach order 0. With ten levels, a highest
    // completed order of 3 gives 4, and 9 stays 9 because of the upper limit. Gaps below the
    // highest completed level do not matter.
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
    // Keeps the list at one entry per level; completing a level again neither changes the order
    // nor writes to the store.
    if (TryGetProgressOfLevel(levelName)) {
        return;
    }
    Record().LevelProgresses.emplace_back(levelName);
    Save();
}

void PlayerDataController::SetSelectedLevelToPlay(const LevelId& worldName) {
    // The id is stored as given; it is compared with the catalogue only when the record is read at
    // a later start.
    Record().SelectedLevelToPlay = worldName;
    Save();
}

void PlayerDataController::AddPassedLevelCount() {
    int& passed = Record().CumulativePassedLevelCount;
    // A counter that wrapped would show a negative level number for ever.
    if (passed < std::numeric_limits<int>::max()) {
        ++passed;
    }
    Save();
}

void PlayerDataController::SetAllLevelsCompleted() {
    Record().AllLevelsCompleted = true;
    Save();
}

void PlayerDataController::AddCampaignLevelPlayCount(const std::string& levelName) {
    auto& counts = Record().LevelPlayCounts;
    // Counts are matched by plain name, and a level played for the first time gets a new entry
    // that starts at 1. A name outside the catalogue would be dropped by MendRecord at a later
    // start.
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

// Serializes the complete record on each call, so a change made in memory is stored only once this
// has run.
void PlayerDataController::Save() {
    TarqPlayerDataManager::SetStringPlayerPref(TarqPlayerDataManager::PlayerDataKey,
                                               PlayerDataConverter::Serialize(Record()));
}

} // namespace clawline::game
