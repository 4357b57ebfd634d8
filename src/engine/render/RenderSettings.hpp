#pragma once
// Scene-wide look: the sky the renderer clears to.
#include "engine/render/Material.hpp"

namespace clawline::engine {

class RenderSettings {
public:
    // The sky: its base colour is the horizon, its emission colour the zenith of the gradient.
    static const Material& Sky();
    static void SetSky(const Material& sky);
};

} // namespace clawline::engine
