/*
 * Turns saved JSON into a new record while containing each failure to the smallest part it can.
 * Every top-level field is read under its own Mend, which puts the fresh value in place of a field
 * that fails, while ReadEntries drops single list entries. A field that is missing is not a
 * failure: it keeps the value of an empty record, not the fresh one. Only the member lookups on
 * the record itself are outside any Mend, so their exception reaches the caller. Values that read
 * well are not judged here, so negative counts and unknown levels pass through.
 */
#include "game/playerdata/PlayerDataMending.hpp"

#include "game/playerdata/PlayerDataConverter.hpp"

#include <set>

namespace clawline::game {
namespace {

// The reader's error without the record's name in front, which the log line already gives.
std::string Fault(const SaveFormatException& error) {
    // Cuts at the first ": " only, so "saved PlayerData: inventory._currencies.Money: expected a
    // whole number" keeps its path and becomes "inventory._currencies.Money: expected a whole
    // number".
    const std::string text = error.what();
    const std::size_t colon = text.find(": ");
    return colon == std::string::npos ? text : text.substr(colon + 2);
}

// Reads one field; one that cannot be read is put back to its fresh value and named.
template <typename Read, typename Fresh>
void Mend(std::vector<std::string>& mended, Read read, Fresh fresh) {
    // `read` may have stored part of the field before it throws, so `fresh` must set the field
    // correctly from whatever state is left. Exceptions of other types are not caught.
    try {
        read();
    } catch (const SaveFormatException& error) {
        fresh();
        mended.push_back(Fault(error) + " (took its fresh value)");
    }
}

// Reads every entry of a list; one that cannot be read is dropped, and the drops are counted once.
template <typename Read>
void ReadEntries(const SaveNode& list, const char* what, std::vector<std::string>& mended, Read read) {
    std::size_t dropped = 0;
    std::string first;
    // Size fails for a value that is not an array. That happens outside the inner try, so the
    // surrounding Mend replaces the whole list with the fresh one.
    for (std::size_t i = 0; i < list.Size(); ++i) {
        try {
            // The callback must finish reading an entry before it appends it; then an entry that
            // throws leaves nothing half-built in the list.
            read(list[i]);
        } catch (const SaveFormatException& error) {
            first = dropped++ == 0 ? Fault(error) : first;
        }
    }
    if (dropped > 0) {
        mended.push_back("dropped " + std::to_string(dropped) + " unreadable " + what +
                         " (the first: " + first + ")");
    }
}

void ReadCurrencies(const SaveNode& node, const PlayerData& fresh, PlayerInventory& inventory,
                    std::vector<std::string>& mended) {
    ResourceContainer& currencies = inventory.Currencies();
    // Names with at least one unreadable amount. The set reports each name once, even if it occurs
    // several times.
    std::set<std::string> bad;
    node.ForEachMember([&](const std::string& name, const SaveNode& amount) {
        try {
            currencies.Add(Resource(ResourceType(name), amount.AsInt()));
        } catch (const SaveFormatException& error) {
            if (bad.insert(name).second) {
                mended.push_back(Fault(error) + " (took its fresh value)");
            }
        }
    });
    // A repeated name may have added readable amounts before or after the bad one, so only the
    // difference is added. With 50 read and a fresh amount of 120, adding 70 gives 120; with
    // nothing read, the full 120 is added. A currency the fresh record lacks keeps what was read.
    for (const std::string& name : bad) {
        std::int32_t amount = 0;
        std::int32_t read = 0;
        currencies.TryGetAmount(ResourceType(name), read);
        if (fresh.Inventory.Currencies().TryGetAmount(ResourceType(name), amount)) {
            currencies.Add(Resource(ResourceType(name), amount - read));
        }
    }
}

void ReadInventory(const SaveNode& node, const PlayerData& fresh, PlayerData& data,
                   std::vector<std::string>& mended) {
    if (const auto currencies = node.Find("_currencies")) {
        // ReadCurrencies handles bad amounts itself, so this fallback is for a value that is not
        // an object. Nothing has been added by then, and adding the fresh money gives exactly the
        // fresh amounts.
        Mend(
            mended, [&] { ReadCurrencies(*currencies, fresh, data.Inventory, mended); },
            [&] { data.Inventory.Currencies().Add(fresh.Inventory.Currencies()); });
    }
    // Items and counter are gathered in locals because Restore takes both in one call. If they are
    // missing from the save, they stay an empty list and 0.
    std::vector<InventoryItem> items;
    Mend(
        mended,
        [&] {
            if (auto saved = node.Find("_items")) {
                ReadEntries(*saved, "inventory items", mended, [&](const SaveNode& item) {
                    // All four members are required; an item that lacks one is dropped like an
                    // item with a bad value.
                    items.emplace_back(ItemId(item["itemId"]["value"].AsString()),
                                       item["instanceId"].AsUInt64(), item["level"].AsInt(),
                                       item["amount"].AsInt());
                });
            }
        },
        [&] { items = fresh.Inventory.Items(); });
    std::uint64_t counter = 0;
    Mend(
        mended,
        [&] {
            if (auto saved = node.Find("_currentInstanceId")) {
                counter = saved->AsUInt64();
            }
        },
        [&] { counter = fresh.Inventory.CurrentInstanceId(); });
    data.Inventory.Restore(std::move(items), counter);
}

} // namespace

MendedRecord ReadRecordMending(const SaveNode& node, const PlayerData& fresh) {
    MendedRecord read{std::make_unique<PlayerData>(), {}};
    PlayerData& data = *read.record;
    std::vector<std::string>& mended = read.mended;
    if (auto progresses = node.Find("levelProgresses")) {
        Mend(
            mended,
            [&] {
                ReadEntries(*progresses, "progress entries", mended, [&](const SaveNode& entry) {
                    data.LevelProgresses.emplace_back(PlayerDataConverter::ReadLevelId(entry["levelName"]));
                });
            },
            [&] {
                // Entries read before a failure must go, or the fresh ones would be appended to
                // them.
                data.LevelProgresses.clear();
                for (const LevelProgress& progress : fresh.LevelProgresses) {
                    data.LevelProgresses.emplace_back(progress.LevelName);
                }
            });
    }
    if (auto playCounts = node.Find("levelPlayCounts")) {
        Mend(
            mended,
            [&] {
                ReadEntries(*playCounts, "play counts", mended, [&](const SaveNode& count) {
                    data.LevelPlayCounts.push_back(
                        {count["worldName"].AsString(), count["playCount"].AsInt()});
                });
            },
            [&] { data.LevelPlayCounts = fresh.LevelPlayCounts; });
    }
    if (auto inventory = node.Find("inventory")) {
        // ReadInventory deals with failures inside its three parts, so this fallback is for an
        // inventory that is not an object; the container is still empty then.
        Mend(
            mended, [&] { ReadInventory(*inventory, fresh, data, mended); },
            [&] {
                data.Inventory.Currencies().Add(fresh.Inventory.Currencies());
                data.Inventory.Restore(fresh.Inventory.Items(), fresh.Inventory.CurrentInstanceId());
            });
    }
    // A saved null is treated like a missing field: no level is selected and nothing is reported
    // here.
    if (auto selected = node.Find("selectedLevelToPlay"); selected && !selected->IsNull()) {
        Mend(
            mended, [&] { data.SelectedLevelToPlay = PlayerDataConverter::ReadLevelId(*selected); },
            [&] { data.SelectedLevelToPlay = fresh.SelectedLevelToPlay; });
    }
    if (auto count = node.Find("cumulativePassedLevelCount")) {
        Mend(
            mended, [&] { data.CumulativePassedLevelCount = count->AsInt(); },
            [&] { data.CumulativePassedLevelCount = fresh.CumulativePassedLevelCount; });
    }
    if (auto completed = node.Find("allLevelsCompleted")) {
        Mend(
            mended, [&] { data.AllLevelsCompleted = completed->AsBool(); },
            [&] { data.AllLevelsCompleted = fresh.AllLevelsCompleted; });
    }
    // An empty `mended` list tells the caller that no value had to be replaced or dropped.
    return read;
}

} // namespace clawline::game
