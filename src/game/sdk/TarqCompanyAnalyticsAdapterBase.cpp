/*
 * Derives the current level's number as the passed level count plus one, so 4 passed levels give
 * 5, and throws when there is no player data controller.
 */
#include "game/sdk/TarqCompanyAnalyticsAdapterBase.hpp"

#include "engine/core/Errors.hpp"
#include "game/playerdata/PlayerDataController.hpp"

namespace clawline::game {

int TarqCompanyAnalyticsAdapterBase::CurrentCumulativeLevelNumber() const {
    const PlayerDataController* playerData = PlayerDataController::Instance();
    if (!playerData) {
        throw engine::InvalidOperationException(
            "The level number is asked for before the player data started");
    }
    return playerData->GetPassedLevelCount() + 1;
}

} // namespace clawline::game
