#include "game/content/ScreensContent.hpp"

namespace clawline::game::content {

void AddGameFrames(const UiLayers& layers) {
    // Panels, then popups, then overlays; within a layer a later frame draws on top.
    BuildMainMenuPanel(layers.panels);
    BuildInGamePanel(layers.panels);
    BuildVictoryPanel(layers.panels);
    BuildLosePanel(layers.panels);
    BuildBonusLevelPopup(layers.popups);
    BuildNewFeaturePopup(layers.popups);
    BuildTutorialOverlay(layers.overlays);
    BuildGameLoadingOverlay(layers.overlays);
    BuildInterSceneOverlay(layers.overlays);
    BuildLoadCurrentLevelOverlay(layers.overlays);
}

} // namespace clawline::game::content
