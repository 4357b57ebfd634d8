#pragma once
// The money indicator of the in-game panel: its coins count up to the saved money plus what the level has
// earned so far.
#include "game/screens/MoneyIndicator.hpp"

namespace clawline::game {

class GameSceneMoneyIndicator final : public MoneyIndicator {
public:
    using MoneyIndicator::MoneyIndicator;

    // The player's money plus the current level's earned money.
    std::int32_t AmountToUseOnCoinReach() const override;
};

} // namespace clawline::game
