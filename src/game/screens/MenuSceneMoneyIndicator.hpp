#pragma once
// The money indicator of the main menu: it shows the saved money.
#include "game/screens/MoneyIndicator.hpp"

namespace clawline::game {

class MenuSceneMoneyIndicator final : public MoneyIndicator {
public:
    using MoneyIndicator::MoneyIndicator;

    // The player's money.
    std::int32_t AmountToUseOnCoinReach() const override { return PlayerMoney(); }
};

} // namespace clawline::game
