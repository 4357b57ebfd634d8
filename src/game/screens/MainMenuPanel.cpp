/*
 * Links the level route to the play button through events. A selection on the route is compared
 * with the saved progress and sets the state and colour of the button, while a press hands over to
 * the game controller.
 */
#include "game/screens/MainMenuPanel.hpp"

#include "game/gamecycle/TarqGameController.hpp"
#include "game/playerdata/PlayerDataController.hpp"

namespace clawline::game {

MainMenuPanel::MainMenuPanel(const Authored& authored)
    : _levelsMenuElement(authored.levelsMenuElement), _playButtonAddOn(authored.playButtonAddOn),
      _playButtonFace(authored.playButtonFace), _playColour(authored.playColour),
      _lockedPlayColour(authored.lockedPlayColour) {}

engine::Button* MainMenuPanel::PlayButton() const {
    // The add-on may be gone, so callers must expect null.
    ButtonAddOn* addOn = _playButtonAddOn.Get();
    return addOn ? addOn->SelfButton() : nullptr;
}

void MainMenuPanel::Initialize() {
    TarqPanelBase::Initialize();
    // Subscribing comes first, so a selection raised while the chapter buttons are being built
    // would be heard too.
    SubscribeElements();
    if (LevelsMenuElement* levels = _levelsMenuElement.Get()) {
        levels->InitializeChapterButtons();
    }
}

void MainMenuPanel::SubscribeElements() {
    if (engine::Button* play = PlayButton()) {
        _onPlayButtonClicked = play->Clicked.Subscribe([this] { OnPlayButtonClicked(); });
    }
    if (LevelsMenuElement* levels = _levelsMenuElement.Get()) {
        _onALevelSelected = levels->ALevelSelected.Subscribe([this](int level) { OnALevelSelected(level); });
    }
}

void MainMenuPanel::DoBeforeOpening() {
    TarqPanelBase::DoBeforeOpening();
    if (LevelsMenuElement* levels = _levelsMenuElement.Get()) {
        // The order matters: focusing needs the selection made just before it.
        levels->RefreshElements();
        levels->SelectMaxReachedLevelElement();
        levels->FocusOnSelectedLevel();
    }
}

void MainMenuPanel::OnPlayButtonClicked() {
    // No level is passed on; the controller has to know the selection itself.
    TarqGameController::Instance()->LoadSelectedLevel();
}

void MainMenuPanel::OnALevelSelected(int selectedLevelId) {
    // The furthest level itself counts as reached: with 7 saved, level 7 can be played and level 8
    // cannot.
    const bool reached = PlayerDataController::Instance()->MaxReachedLevelId() >= selectedLevelId;
    if (engine::Button* play = PlayButton()) {
        play->SetInteractable(reached);
    }
    if (engine::Image* face = _playButtonFace.Get()) {
        face->SetColor(reached ? _playColour : _lockedPlayColour);
    }
}

} // namespace clawline::game
