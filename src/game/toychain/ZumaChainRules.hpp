#pragma once
// The counting rules of the toy chain that need no scene: which spawned toys start hidden, whether the toys
// left can still make a match, and how matches close together in time make a combo.
#include "game/economy/ToyId.hpp"

#include <array>
#include <vector>

namespace clawline::game {

// Which of the toys to spawn start hidden. Each interval (a percentage of the spawn sequence, ascending)
// hides the whole run of equal toys around the first spawn position at or beyond it, one interval per
// position at most.
std::vector<bool> BuildHiddenStatusBuffer(const std::vector<ToyId>& ballsToSpawn,
                                          const std::vector<int>& hiddenToyIntervalsAsPercentage);

// Tallies the runs of equal toys left in play, kind by kind, to tell whether a match can still be made.
class ToyRunTally {
public:
    // Counts one run of `length` equal toys of a kind.
    void AddRun(ToyId id, int length);
    // True when some kind has at least two runs that together hold three toys or more.
    bool AMatchIsStillPossible() const noexcept;
    // Forgets every run.
    void Clear() noexcept { _kinds = {}; }

private:
    struct KindRuns {
        int runCount = 0;
        int toyCount = 0;
    };
    std::array<KindRuns, 9> _kinds{}; // indexed by the kind's value; 0 is not a toy
};

// The combo count of a level: a match within MaxComboDuration seconds of the previous one continues it.
class ComboCounter {
public:
    static constexpr double MaxComboDuration = 2.5;

    // Counts a match at game time `now`; returns the combo count it reached (1 starts a new combo).
    int RegisterMatch(double now) noexcept;
    int ComboCount() const noexcept { return _comboCount; }

private:
    int _comboCount = 0;
    double _lastComboTimestamp = 0.0;
};

} // namespace clawline::game
