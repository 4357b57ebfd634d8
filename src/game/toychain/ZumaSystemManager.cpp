#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {

void ZumaSystemManager::DoOnLevelStarted() { _isInStartedState = true; }

void ZumaSystemManager::DoOnLevelCompleted() { _isInStartedState = false; }

} // namespace clawline::game
