#pragma once
// How often a level was played, by its name.
#include <string>

namespace clawline::game {

struct LevelPlayCount {
    std::string WorldName;
    int PlayCount = 0;
};

} // namespace clawline::game
