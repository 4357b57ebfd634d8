/*
 * Forwards colours to and from a material, so a glow takes one call.
 */
#pragma once
#include "engine/render/Material.hpp"

namespace clawline::game {

class MaterialExtensions {
public:
    static void SetBaseColor(engine::Material& material, glm::vec4 color) { material.SetBaseColor(color); }
    // Sets the glow and turns emission on.
    static void SetEmissionColor(engine::Material& material, glm::vec4 color) {
        material.SetEmissionColor(color);
        // Emission stays enabled even for a black colour; nothing here turns it off.
        material.SetEmissionEnabled(true);
    }
    static glm::vec4 GetEmissionColor(const engine::Material& material) { return material.EmissionColor(); }
};

} // namespace clawline::game
