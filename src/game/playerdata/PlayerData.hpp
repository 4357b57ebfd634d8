#pragma once
// The player's whole progress, saved as one JSON record: completed levels, the level to play next, the number
// of levels won and the inventory with the money. It is not copied: the live record is the one whose money
// changes are saved.
#include "game/economy/LevelId.hpp"
#include "game/economy/PlayerInventory.hpp"
#include "game/playerdata/LevelPlayCount.hpp"
#include "game/playerdata/LevelProgress.hpp"

#include <optional>
#include <vector>

namespace clawline::game {

struct PlayerData {
    PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // One entry per completed level, in order of first completion.
    std::vector<LevelProgress> LevelProgresses;
    std::vector<LevelPlayCount> LevelPlayCounts;
    PlayerInventory Inventory;
    // The level the next gameplay scene plays; absent only in a damaged record.
    std::optional<LevelId> SelectedLevelToPlay;
    // Levels won so far, replays included; the level number shown is this plus 1.
    int CumulativePassedLevelCount = 0;
    bool AllLevelsCompleted = false;
};

} // namespace clawline::game
