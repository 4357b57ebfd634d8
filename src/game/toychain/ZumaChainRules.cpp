/*
 * Works on plain toy kinds, counts and times, with no scene objects. BuildHiddenStatusBuffer turns
 * percentages into one flag per spawned toy, ToyRunTally sums runs by kind until cleared, and
 * ComboCounter carries its count and last match time from call to call.
 */
#include "game/toychain/ZumaChainRules.hpp"

#include "engine/core/Errors.hpp"

#include <cstddef>

namespace clawline::game {
namespace {

void HideRunAround(const std::vector<ToyId>& balls, std::vector<bool>& hidden, std::size_t at) {
    hidden[at] = true;
    for (std::size_t back = at; back > 0 && balls[back - 1] == balls[at]; --back) {
        hidden[back - 1] = true;
    }
    for (std::size_t ahead = at + 1; ahead < balls.size() && balls[ahead] == balls[at]; ++ahead) {
        hidden[ahead] = true;
    }
}

} // namespace

std::vector<bool> BuildHiddenStatusBuffer(const std::vector<ToyId>& ballsToSpawn,
                                          const std::vector<int>& hiddenToyIntervalsAsPercentage) {
    const std::size_t count = ballsToSpawn.size();
    std::vector<bool> hidden(count, false);
    // A single toy has no place in the sequence to measure (the position would divide by zero): it is
    // never hidden.
    if (hiddenToyIntervalsAsPercentage.empty() || count < 2) {
        return hidden;
    }
    std::size_t interval = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const float position = static_cast<float>(j) / static_cast<float>(count - 1) * 100.f;
        // Five toys stand at 0, 25, 50, 75 and 100. With intervals {30, 40}, index 2 uses up the
        // first and index 3 the second, even if the run around index 2 already covered index 3.
        if (position >= static_cast<float>(hiddenToyIntervalsAsPercentage[interval])) {
            HideRunAround(ballsToSpawn, hidden, j);
            ++interval;
        }
        // Leaves before the next pass could read past the last interval.
        if (interval >= hiddenToyIntervalsAsPercentage.size()) {
            break;
        }
    }
    return hidden;
}

void ToyRunTally::AddRun(ToyId id, int length) {
    const auto index = static_cast<std::size_t>(id);
    if (index == 0 || index >= _kinds.size()) {
        throw engine::ArgumentOutOfRangeException("Unknown toy kind " + std::to_string(index), "id");
    }
    ++_kinds[index].runCount;
    _kinds[index].toyCount += length;
}

bool ToyRunTally::AMatchIsStillPossible() const noexcept {
    for (const KindRuns& kind : _kinds) {
        // Runs of 1 and 2 toys pass; a single run of 5 does not.
        if (kind.runCount >= 2 && kind.toyCount >= 3) {
            return true;
        }
    }
    return false;
}

int ComboCounter::RegisterMatch(double now) noexcept {
    // A gap of exactly MaxComboDuration still continues the combo. The first match gives 1 by
    // either branch, as the count starts at 0.
    if (now - _lastComboTimestamp > MaxComboDuration) {
        _comboCount = 1;
    } else {
        ++_comboCount;
    }
    _lastComboTimestamp = now;
    return _comboCount;
}

} // namespace clawline::game
