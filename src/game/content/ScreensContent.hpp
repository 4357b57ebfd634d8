#pragma once
// The game's frames, each authored into its layer of the UI manager's canvas.
#include "game/content/Content.hpp"

namespace clawline::game::content {

// Builds every frame of the game into its layer.
void AddGameFrames(const UiLayers& layers);

void BuildVictoryPanel(engine::RectTransform& panels);    // the won level, confetti and the next button
void BuildLosePanel(engine::RectTransform& panels);       // the lost level, retry and main menu
void BuildBonusLevelPopup(engine::RectTransform& popups); // the bonus level announcement

} // namespace clawline::game::content
