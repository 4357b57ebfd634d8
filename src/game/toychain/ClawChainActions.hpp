#pragma once
// The three things the claw asks of the toy chain: take the run of a toy out of its chain, put the held
// toys onto the chain beside a toy, and whether a release is still playing out. By default they go to the
// chain manager; a test may hand the claw its own.
#include "game/toychain/ToyBehaviour.hpp"

#include <functional>

namespace clawline::game {

struct ClawChainActions {
    // Takes the toy and its run of equal visible neighbours out of their chain, front-most first.
    std::function<ToyList(ToyBehaviour& toy)> Grab;
    // Inserts the toys onto the target's chain, in front of the target or behind it.
    std::function<void(ToyBehaviour& target, const ToyList& toys, bool inFront)> Release;
    // True while a release and everything that follows from it is in progress.
    std::function<bool()> ActionInPlace;

    // The chain manager of the gameplay scene.
    static ClawChainActions OfChainManager();
};

} // namespace clawline::game
