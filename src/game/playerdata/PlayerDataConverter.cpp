/*
 * Turns a player record into ordered JSON and back. Writing goes from WriteJson through
 * WriteInventory and WriteId, and Serialize dumps the result as text. Reading goes from
 * Deserialize through ParseSaveJson to ReadJson, which walks the tree with SaveNode. Both
 * directions spell out the member names as literals, so a renamed member must change on both sides
 * or saved values no longer find their fields.
 */
#include "game/playerdata/PlayerDataConverter.hpp"

#include "game/playerdata/ResourceContainerConverter.hpp"

namespace clawline::game {
namespace {

SaveJson WriteInventory(const PlayerInventory& inventory) {
    SaveJson items = SaveJson::array();
    for (const InventoryItem& item : inventory.Items()) {
        items.push_back({{"itemId", {{"value", item.ItemId().Value()}}},
                         {"instanceId", item.InstanceId()},
                         {"level", item.Level()},
                         {"amount", item.Amount()}});
    }
    const SaveJson currencies = ResourceContainerConverter::WriteJson(inventory.Currencies());
    // SaveJson keeps insertion order, so the order of these assignments is the order of the
    // members in the saved text.
    SaveJson json = SaveJson::object();
    json["_currencies"] = currencies;
    json["_items"] = std::move(items);
    json["_currentInstanceId"] = inventory.CurrentInstanceId();
    // The read-only view of the same container is written too, as the game always has; reading skips it.
    json["currencies"] = currencies;
    return json;
}

// All four fields are required: operator[] throws for a missing one, so a single incomplete item
// makes the whole record unreadable, unlike the members ReadInventory looks up with Find.
InventoryItem ReadItem(const SaveNode& node) {
    return InventoryItem(ItemId(node["itemId"]["value"].AsString()), node["instanceId"].AsUInt64(),
                         node["level"].AsInt(), node["amount"].AsInt());
}

// Expects the inventory of a record just made. Amounts are added to what the container holds, so
// reading a save with 120 Money twice into one inventory would give 240.
void ReadInventory(const SaveNode& node, PlayerInventory& inventory) {
    if (auto currencies = node.Find("_currencies")) {
        ResourceContainerConverter::ReadJson(*currencies, inventory.Currencies());
    }
    std::vector<InventoryItem> items;
    if (auto saved = node.Find("_items")) {
        for (std::size_t i = 0; i < saved->Size(); ++i) {
            items.push_back(ReadItem((*saved)[i]));
        }
    }
    const auto counter = node.Find("_currentInstanceId");
    // Items and counter are handed over together, once the whole list has been read; a save
    // without a counter passes 0.
    inventory.Restore(std::move(items), counter ? counter->AsUInt64() : 0);
}

} // namespace

SaveJson PlayerDataConverter::WriteId(const GameId& id) {
    SaveJson json = SaveJson::object();
    json["value"] = id.Value() ? SaveJson(*id.Value()) : SaveJson(nullptr);
    return json;
}

// The "value" member must be there but may be null. Null is tested first because AsString accepts
// only strings.
LevelId PlayerDataConverter::ReadLevelId(const SaveNode& node) {
    const SaveNode value = node["value"];
    return value.IsNull() ? LevelId(std::nullopt) : LevelId(value.AsString());
}

SaveJson PlayerDataConverter::WriteJson(const PlayerData& value) {
    SaveJson progresses = SaveJson::array();
    for (const LevelProgress& progress : value.LevelProgresses) {
        progresses.push_back({{"levelName", WriteId(progress.LevelName)}});
    }
    SaveJson playCounts = SaveJson::array();
    for (const LevelPlayCount& count : value.LevelPlayCounts) {
        playCounts.push_back({{"worldName", count.WorldName}, {"playCount", count.PlayCount}});
    }
    SaveJson json = SaveJson::object();
    json["levelProgresses"] = std::move(progresses);
    json["levelPlayCounts"] = std::move(playCounts);
    json["inventory"] = WriteInventory(value.Inventory);
    // No selection is written as a plain null and a selected id without a value as {"value":
    // null}, so reading can tell the two apart.
    json["selectedLevelToPlay"] =
        value.SelectedLevelToPlay ? WriteId(*value.SelectedLevelToPlay) : SaveJson(nullptr);
    json["cumulativePassedLevelCount"] = value.CumulativePassedLevelCount;
    json["allLevelsCompleted"] = value.AllLevelsCompleted;
    return json;
}

std::string PlayerDataConverter::Serialize(const PlayerData& value) {
    return WriteJson(value).dump();
}

// The record is handed over only when every field has been read; if a read throws, the half-filled
// record is freed and the caller gets nothing.
std::unique_ptr<PlayerData> PlayerDataConverter::ReadJson(const SaveNode& node) {
    auto data = std::make_unique<PlayerData>();
    if (auto progresses = node.Find("levelProgresses")) {
        for (std::size_t i = 0; i < progresses->Size(); ++i) {
            data->LevelProgresses.emplace_back(ReadLevelId((*progresses)[i]["levelName"]));
        }
    }
    if (auto playCounts = node.Find("levelPlayCounts")) {
        for (std::size_t i = 0; i < playCounts->Size(); ++i) {
            const SaveNode count = (*playCounts)[i];
            data->LevelPlayCounts.push_back({count["worldName"].AsString(), count["playCount"].AsInt()});
        }
    }
    if (auto inventory = node.Find("inventory")) {
        ReadInventory(*inventory, data->Inventory);
    }
    // A null selection counts as absent. Without the IsNull test, ReadLevelId would look for a
    // member inside null and throw.
    if (auto selected = node.Find("selectedLevelToPlay"); selected && !selected->IsNull()) {
        data->SelectedLevelToPlay = ReadLevelId(*selected);
    }
    if (auto count = node.Find("cumulativePassedLevelCount")) {
        data->CumulativePassedLevelCount = count->AsInt();
    }
    if (auto completed = node.Find("allLevelsCompleted")) {
        data->AllLevelsCompleted = completed->AsBool();
    }
    return data;
}

std::unique_ptr<PlayerData> PlayerDataConverter::Deserialize(std::string_view text,
                                                             const std::string& source) {
    // The nodes point into this tree, so it must stay alive until ReadJson returns; the record
    // itself holds copies.
    const SaveJson json = ParseSaveJson(text, source);
    return ReadJson(SaveNode(json, source));
}

} // namespace clawline::game
