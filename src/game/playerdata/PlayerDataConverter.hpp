#pragma once
// The player record's saved form: compact JSON, members named in camel case in field order (a leading "_"
// stays), ids as {"value": "Level003"}, money through ResourceContainerConverter:
//   {"levelProgresses":[{"levelName":{"value":"Level000"}}],"levelPlayCounts":[],
//    "inventory":{"_currencies":{"Money":120},"_items":[],"_currentInstanceId":0,"currencies":{"Money":120}},
//    "selectedLevelToPlay":{"value":"Level001"},"cumulativePassedLevelCount":1,"allLevelsCompleted":false}
// Reading ignores unknown members and the repeated "currencies"; a missing member keeps the value of an
// empty record. A value of the wrong kind makes the whole record unreadable.
#include "game/playerdata/PlayerData.hpp"
#include "game/playerdata/SaveJson.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace clawline::game {

class PlayerDataConverter {
public:
    // The record as JSON, members in saved order.
    static SaveJson WriteJson(const PlayerData& value);
    // The record as the text saved under "PlayerData".
    static std::string Serialize(const PlayerData& value);
    // A new record read from saved JSON; throws SaveFormatException naming `source` and the bad field.
    static std::unique_ptr<PlayerData> ReadJson(const SaveNode& node);
    // A new record read from saved text; throws SaveFormatException naming `source`.
    static std::unique_ptr<PlayerData> Deserialize(std::string_view text, const std::string& source);

    // An id as {"value": ...} ({"value": null} for an id without a value).
    static SaveJson WriteId(const GameId& id);
    static LevelId ReadLevelId(const SaveNode& node);
};

} // namespace clawline::game
