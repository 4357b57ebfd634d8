#include "game/content/ScreensContent.hpp"

namespace clawline::game::content {

void AddGameFrames(const UiLayers& layers) {
    // Panels, then popups, then overlays; within a layer a later frame draws on top.
    BuildVictoryPanel(layers.panels);
    BuildLosePanel(layers.panels);
    BuildBonusLevelPopup(layers.popups);
}

} // namespace clawline::game::content
