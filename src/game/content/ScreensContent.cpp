#include "game/content/ScreensContent.hpp"

namespace clawline::game::content {

void AddGameFrames(const UiLayers& layers) {
    // Panels, then popups, then overlays; within a layer a later frame draws on top.
    BuildNewFeaturePopup(layers.popups);
    BuildTutorialOverlay(layers.overlays);
}

} // namespace clawline::game::content
