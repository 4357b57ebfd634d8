#include "game/sdk/TarqPellamAnalyticsAdapter.hpp"

namespace clawline::game {

void TarqPellamAnalyticsAdapter::InformLevelStart() {
    _sdk->ReportGameStarted(CurrentCumulativeLevelNumber());
}

void TarqPellamAnalyticsAdapter::InformLevelEnd(bool isSuccessful) {
    _sdk->ReportGameFinished(isSuccessful, 0.0, CurrentCumulativeLevelNumber());
}

} // namespace clawline::game
