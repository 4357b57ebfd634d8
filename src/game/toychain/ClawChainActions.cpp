#include "game/toychain/ClawChainActions.hpp"

#include "engine/core/Log.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {

ClawChainActions ClawChainActions::OfChainManager() {
    ClawChainActions actions;
    actions.Grab = [](ToyBehaviour& toy) {
        ZumaSystemManager* manager = ZumaSystemManager::Instance();
        // A toy riding the belt that no chain holds has no run to give: the claw comes back empty rather
        // than stopping the game.
        if (!manager->AChainHolds(toy)) {
            engine::Log::Warning("The claw reached a toy that no chain holds; it comes back empty");
            return ToyList{};
        }
        return manager->GetBallAndItsSameTypeOfAvailableNeighbours(toy);
    };
    actions.Release = [](ToyBehaviour& target, const ToyList& toys, bool inFront) {
        ZumaSystemManager::Instance()->AddToysOnToys(target, toys, inFront);
    };
    actions.ActionInPlace = [] { return ZumaSystemManager::Instance()->ActionInPlace; };
    return actions;
}

} // namespace clawline::game
