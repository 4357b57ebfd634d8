#pragma once
// The mark that a level has been completed.
#include "game/economy/LevelId.hpp"

namespace clawline::game {

struct LevelProgress {
    explicit LevelProgress(LevelId levelName) : LevelName(std::move(levelName)) {}

    LevelId LevelName;
};

} // namespace clawline::game
