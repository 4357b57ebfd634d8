/*
 * Turns a level's progress flags into the look of its button and forwards clicks as the Selected
 * event. Initialize stores the index and subscribes once; later progress changes need only
 * UpdateView. Locked buttons stay clickable, since playability affects only the look, so whoever
 * hears Selected must decide what a locked level may do.
 */
#include "game/screens/LevelSelectionElement.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/screens/SpriteLooks.hpp"

#include <string>

namespace clawline::game {

LevelSelectionElement::LevelSelectionElement(const Authored& authored)
    : _selfButton(authored.selfButton), _levelButtonRoute(authored.levelButtonRoute),
      _backgroundImage(authored.backgroundImage), _levelNumberText(authored.levelNumberText),
      _completedBadge(authored.completedBadge), _lockedBadge(authored.lockedBadge),
      _currentHalo(authored.currentHalo), _numberColour(authored.numberColour),
      _lockedNumberColour(authored.lockedNumberColour) {}

void LevelSelectionElement::Initialize(bool isPlayable, bool isCompleted, bool isLastLevel, int levelId) {
    // Stored before the view is updated, because UpdateView derives the displayed number from it:
    // index 0 shows 1.
    _levelId = levelId;
    if (engine::Button* button = _selfButton.Get()) {
        // Named after the number it shows, so that a test or a log line can tell the route's buttons apart.
        button->gameObject().SetName("LevelButton" + std::to_string(levelId + 1));
        _onSelfButtonClicked = button->Clicked.Subscribe([this] { OnSelfButtonClicked(); });
    }
    UpdateView(isPlayable, isCompleted, isLastLevel);
}

// Only this overload decides whether the path is visible; the shorter one restyles it and leaves
// its visibility alone.
void LevelSelectionElement::UpdateView(bool isPlayable, bool isCompleted, bool isLastLevel) {
    if (LevelButtonRoute* route = _levelButtonRoute.Get()) {
        route->Toggle(!isLastLevel);
    }
    UpdateView(isPlayable, isCompleted);
}

void LevelSelectionElement::UpdateView(bool isPlayable, bool isCompleted) {
    if (LevelButtonRoute* route = _levelButtonRoute.Get()) {
        route->UpdateCompletionStatus(isCompleted);
    }
    // The game configuration must exist before any button is shown, as it supplies the sprites for
    // both states.
    const LevelConfiguration& levels = GameConfiguration::Instance()->LevelConfiguration();
    if (engine::Image* background = _backgroundImage.Get()) {
        ApplySprite(*background, isPlayable ? levels.CompletedLevelSelectionButtonBackground()
                                            : levels.InCompleteLevelSelectionButtonBackground());
    }
    if (engine::Text* number = _levelNumberText.Get()) {
        number->SetText(std::to_string(_levelId + 1));
        number->SetColor(isPlayable ? _numberColour : _lockedNumberColour);
    }
    if (engine::GameObject* badge = _completedBadge.Get()) {
        badge->SetActive(isCompleted);
    }
    if (engine::GameObject* badge = _lockedBadge.Get()) {
        badge->SetActive(!isPlayable);
    }
    if (engine::GameObject* halo = _currentHalo.Get()) {
        // Playable but not completed singles out one level: with 4 as the furthest index reached,
        // buttons 0 to 3 are completed, 4 gets the halo and 5 onward are locked.
        halo->SetActive(isPlayable && !isCompleted);
    }
}

} // namespace clawline::game
