#pragma once
// The panel shown while a level is played: the level number, the money with its coin effect for every packed
// box, the combo words, a button back to the main menu, and the bonus popup when the level is a bonus level.
// Only its buttons catch touches; everywhere else they reach the game.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <glm/glm.hpp>

#include <string>

namespace clawline::game {

class ComboElement;
class GameSceneMoneyIndicator;

class InGamePanel final : public TarqPanelBase {
public:
    static constexpr const char* Key = "InGamePanel";

    // What the layout authors.
    struct Authored {
        engine::Text* levelText = nullptr;
        engine::Button* returnMainMenuButton = nullptr;
        GameSceneMoneyIndicator* gameSceneMoneyIndicator = nullptr;
        ComboElement* comboElement = nullptr;
    };

    // Takes the authored parts.
    explicit InGamePanel(const Authored& authored);

    // "InGamePanel".
    std::string ContextKey() const override { return Key; }
    // Hears the return button and prepares the combo words.
    void Initialize() override;

    // Shows "LEVEL n", n being the levels passed so far plus one.
    void SetLevelText();
    // Asks for the bonus popup when the current level is a bonus level.
    void TryOpenLevelTypePopup();
    // A box has started packing there: coins fly from it to the money.
    void OnABoxPackingStarted(glm::vec3 position);
    // Leaves the level for the main menu behind the inter-scene overlay.
    void OnReturnMainMenuButtonClicked();

    // The authored parts: the level label, the return button and the money indicator.
    engine::Text* LevelText() const noexcept { return _levelText.Get(); }
    engine::Button* ReturnMainMenuButton() const noexcept { return _returnMainMenuButton.Get(); }
    GameSceneMoneyIndicator* MoneyCounter() const noexcept;

protected:
    void DoBeforeOpening() override;
    void DoAfterOpening() override;
    void DoBeforeClosing() override;

private:
    ComboElement* Combo() const noexcept;

    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Button> _returnMainMenuButton;
    engine::Ref<GameSceneMoneyIndicator> _gameSceneMoneyIndicator;
    engine::Ref<ComboElement> _comboElement;
    engine::Subscription _onReturnClicked;
    engine::Subscription _onPackingStarted;
};

} // namespace clawline::game
