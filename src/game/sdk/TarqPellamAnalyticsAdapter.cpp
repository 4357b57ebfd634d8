#include "game/sdk/TarqPellamAnalyticsAdapter.hpp"

namespace clawline::game {

void TarqPellamAnalyticsAdapter::InformLevelStart() {
    _sdk->ReportGameStarted(CurrentCumulativeLevelNumber());
}

void TarqPellamAnalyticsAdapter::InformLevelEnd(bool isSuccessful, int levelNumber) {
    _sdk->ReportGameFinished(isSuccessful, 0.0, levelNumber);
}

} // namespace clawline::game
