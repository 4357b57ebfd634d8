/*
 * Turns each level report into one call on the engine's SDK object, which the adapter points to
 * but does not own.
 */
#include "game/sdk/TarqPellamAnalyticsAdapter.hpp"

namespace clawline::game {

void TarqPellamAnalyticsAdapter::InformLevelStart(int levelNumber) {
    _sdk->ReportGameStarted(levelNumber);
}

void TarqPellamAnalyticsAdapter::InformLevelEnd(bool isSuccessful, int levelNumber) {
    _sdk->ReportGameFinished(isSuccessful, 0.0, levelNumber);
}

} // namespace clawline::game
