/*
 * Adds the current level's earnings to the player's money, counting them as zero while there is no
 * level manager or level behaviour.
 */
#include "game/screens/GameSceneMoneyIndicator.hpp"

#include "game/gamecycle/LevelManager.hpp"

namespace clawline::game {

std::int32_t GameSceneMoneyIndicator::AmountToUseOnCoinReach() const {
    const LevelManager* levels = LevelManager::Instance();
    const GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr;
    return PlayerMoney() + (level ? level->EarnedMoney : 0);
}

} // namespace clawline::game
