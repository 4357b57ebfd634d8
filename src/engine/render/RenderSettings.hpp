#pragma once
// Scene-wide look: the sky the renderer clears to.
#include "engine/render/Material.hpp"

namespace clawline::engine {

class RenderSettings {
public:
    // The sky: its base colour is the horizon (the bottom of the screen), its emission colour the zenith (the
    // top); a black emission colour means one flat colour.
    static const Material& Sky();
    static void SetSky(const Material& sky);
};

} // namespace clawline::engine
