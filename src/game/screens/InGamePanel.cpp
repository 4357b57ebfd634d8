/*
 * Drives the in-level panel by wiring game events to its authored parts. The return button is
 * subscribed once, in Initialize, while the box-packing event is subscribed at each opening and
 * released at each closing. The level label is rewritten at every opening, and the bonus check
 * waits until the opening has finished. The button, label, money indicator and combo words are
 * each looked up through a reference and skipped when absent.
 */
#include "game/screens/InGamePanel.hpp"

#include "game/boxing/BoxBehaviour.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/screens/ComboElement.hpp"
#include "game/screens/GameSceneMoneyIndicator.hpp"
#include "game/ui/ScreenParameters.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <memory>
#include <string>

namespace clawline::game {

InGamePanel::InGamePanel(const Authored& authored)
    : _levelText(authored.levelText), _returnMainMenuButton(authored.returnMainMenuButton),
      _gameSceneMoneyIndicator(authored.gameSceneMoneyIndicator), _comboElement(authored.comboElement) {}

// Defined here because the header only forward-declares the indicator's type.
GameSceneMoneyIndicator* InGamePanel::MoneyCounter() const noexcept {
    return _gameSceneMoneyIndicator.Get();
}

ComboElement* InGamePanel::Combo() const noexcept {
    return _comboElement.Get();
}

void InGamePanel::Initialize() {
    TarqPanelBase::Initialize();
    if (engine::Button* button = _returnMainMenuButton.Get()) {
        _onReturnClicked = button->Clicked.Subscribe([this] { OnReturnMainMenuButtonClicked(); });
    }
    if (ComboElement* combo = Combo()) {
        combo->Initialize();
    }
}

void InGamePanel::DoBeforeOpening() {
    TarqPanelBase::DoBeforeOpening();
    SetLevelText();
    _onPackingStarted = BoxBehaviour::PackingStarted().Subscribe(
        [this](glm::vec3 position) { OnABoxPackingStarted(position); });
    if (ComboElement* combo = Combo()) {
        combo->DoBeforeFrameOpening();
    }
}

void InGamePanel::DoAfterOpening() {
    TarqPanelBase::DoAfterOpening();
    TryOpenLevelTypePopup();
}

void InGamePanel::DoBeforeClosing() {
    TarqPanelBase::DoBeforeClosing();
    // Pairs with the subscription in DoBeforeOpening: boxes that start packing after this send no
    // coins to the panel until it opens again.
    _onPackingStarted.Reset();
    if (ComboElement* combo = Combo()) {
        combo->DoBeforeFrameClosing();
    }
}

void InGamePanel::SetLevelText() {
    const PlayerDataController* player = PlayerDataController::Instance();
    // Without player data the count falls back to 0, so the label reads "LEVEL 1"; with 4 levels
    // passed it reads "LEVEL 5".
    const int passed = player ? player->GetPassedLevelCount() : 0;
    if (engine::Text* label = _levelText.Get()) {
        label->SetText("LEVEL " + std::to_string(passed + 1));
    }
}

void InGamePanel::TryOpenLevelTypePopup() {
    const LevelManager* levels = LevelManager::Instance();
    // No level manager or no current level counts as not a bonus level, so no popup is requested.
    const GameSpecificLevelBehaviour* level = levels ? levels->LevelBehaviour() : nullptr;
    if (level && level->LevelSpecification.LevelType == LevelType::Bonus) {
        TarqUIManager::Instance()->OpenPopupWithParameters(std::make_shared<BonusLevelPopupParameters>());
    }
}

void InGamePanel::OnABoxPackingStarted(glm::vec3 position) {
    if (GameSceneMoneyIndicator* money = MoneyCounter()) {
        money->OnCoinEarnedAt(position);
    }
}

void InGamePanel::OnReturnMainMenuButtonClicked() {
    // The scene load is handed over as a callback, not run inside the click handler; the null
    // means no second callback is given.
    CustomSceneManager::RequestChange([] { CustomSceneManager::LoadMainMenuScene(); }, nullptr);
}

} // namespace clawline::game
