#pragma once
// Reading a saved record field by field, so that one bad value never costs the player the rest: a field of
// the wrong kind or out of range takes the fresh record's value, an unreadable entry of a list is dropped,
// and each is named once in what the reader returns.
#include "game/playerdata/PlayerData.hpp"
#include "game/playerdata/SaveJson.hpp"

#include <memory>
#include <string>
#include <vector>

namespace clawline::game {

struct MendedRecord {
    std::unique_ptr<PlayerData> record;
    std::vector<std::string> mended; // what was not read as saved, in the game's words
};

// Reads `node` over `fresh`; a record that is not a JSON object throws SaveFormatException.
MendedRecord ReadRecordMending(const SaveNode& node, const PlayerData& fresh);

} // namespace clawline::game
