#pragma once
// The game's frames, each authored into its layer of the UI manager's canvas.
#include "game/content/Content.hpp"

namespace clawline::game::content {

// Builds every frame of the game into its layer.
void AddGameFrames(const UiLayers& layers);

// The tutorial's overlay: its message and the pointing hand (TutorialContent.cpp).
void BuildTutorialOverlay(engine::RectTransform& overlays);
// The popup that presents a newly unlocked feature (FeaturesContent.cpp).
void BuildNewFeaturePopup(engine::RectTransform& popups);

} // namespace clawline::game::content
