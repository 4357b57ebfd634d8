#pragma once
// The game's frames, each authored into its layer of the UI manager's canvas.
#include "game/content/Content.hpp"

namespace clawline::game::content {

// Builds every frame of the game into its layer.
void AddGameFrames(const UiLayers& layers);
// The main menu panel: the level route and the play button.
void BuildMainMenuPanel(engine::RectTransform& panels);

} // namespace clawline::game::content
