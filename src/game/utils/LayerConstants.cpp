/*
 * Fills the shared mask, which stays 0 until Initialize has run.
 */
#include "game/utils/LayerConstants.hpp"

namespace clawline::game {

void LayerConstants::Initialize() {
    _clawInteractorLayerMask = engine::Layers::GetMask({"ClawBlocker", "Ball"});
}

} // namespace clawline::game
