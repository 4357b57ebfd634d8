#pragma once
// The game's frames, each authored into its layer of the UI manager's canvas.
#include "game/content/Content.hpp"

namespace clawline::game::content {

// Builds every frame of the game into its layer.
void AddGameFrames(const UiLayers& layers);
// The main menu panel: the level route and the play button.
void BuildMainMenuPanel(engine::RectTransform& panels);
// The in-game panel: level number, money, combo words and the way back to the main menu.
void BuildInGamePanel(engine::RectTransform& panels);

// The start-up loading screen, the screen between scenes and the cut-out of a level restart.
void BuildGameLoadingOverlay(engine::RectTransform& overlays);
void BuildInterSceneOverlay(engine::RectTransform& overlays);
void BuildLoadCurrentLevelOverlay(engine::RectTransform& overlays);

void BuildVictoryPanel(engine::RectTransform& panels);    // the won level, confetti and the next button
void BuildLosePanel(engine::RectTransform& panels);       // the lost level, retry and main menu
void BuildBonusLevelPopup(engine::RectTransform& popups); // the bonus level announcement

// The tutorial's overlay: its message and the pointing hand (TutorialContent.cpp).
void BuildTutorialOverlay(engine::RectTransform& overlays);
// The popup that presents a newly unlocked feature (FeaturesContent.cpp).
void BuildNewFeaturePopup(engine::RectTransform& popups);

} // namespace clawline::game::content
