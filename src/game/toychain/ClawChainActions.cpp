#include "game/toychain/ClawChainActions.hpp"

#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {

ClawChainActions ClawChainActions::OfChainManager() {
    ClawChainActions actions;
    actions.Grab = [](ToyBehaviour& toy) {
        return ZumaSystemManager::Instance()->GetBallAndItsSameTypeOfAvailableNeighbours(toy);
    };
    actions.Release = [](ToyBehaviour& target, const ToyList& toys, bool inFront) {
        ZumaSystemManager::Instance()->AddToysOnToys(target, toys, inFront);
    };
    actions.ActionInPlace = [] { return ZumaSystemManager::Instance()->ActionInPlace; };
    return actions;
}

} // namespace clawline::game
