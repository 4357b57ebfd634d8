#pragma once
// The layers the claw's probe looks at: toys ("Ball") and what blocks the claw ("ClawBlocker").
#include "engine/physics/Layers.hpp"

namespace clawline::game {

class LayerConstants {
public:
    // Resolves the layer names; runs once before the first scene loads.
    static void Initialize();
    static engine::LayerMask ClawInteractorLayerMask() noexcept { return _clawInteractorLayerMask; }

private:
    static inline engine::LayerMask _clawInteractorLayerMask = 0;
};

} // namespace clawline::game
