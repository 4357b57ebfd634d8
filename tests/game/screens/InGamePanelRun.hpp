#pragma once
// The real game booted headless into the gameplay scene with the real in-game panel in the UI manager's
// canvas, stand-ins for the bonus popup and the inter-scene overlay that record what they are given, and the
// event system, so that buttons can be pressed through the input.
#include "scenarios/GameRunFixture.hpp"

#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/UiParticleEmitter.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/screens/FloatingTextsController.hpp"
#include "game/screens/GameSceneMoneyIndicator.hpp"
#include "game/screens/InGamePanel.hpp"
#include "game/ui/TarqUIManager.hpp"
#include "game/utils/CollectionExtensions.hpp"

#include <functional>
#include <string>
#include <vector>

namespace clawline::game {

// The combo words showing now, in the order they appeared.
inline std::vector<FloatingTextUiElement*> ShowingComboWords() {
    std::vector<FloatingTextUiElement*> words;
    for (engine::Transform* child : FloatingTextsController::Instance()->transform().Children()) {
        auto* word = child->gameObject().GetComponent<FloatingTextUiElement>();
        if (word && child->gameObject().ActiveSelf()) {
            words.push_back(word);
        }
    }
    return words;
}

// A popup or overlay that remembers the parameters of every opening.
template <typename Base>
class RecordingFrame final : public Base {
public:
    explicit RecordingFrame(std::string key) : _key(std::move(key)) {}
    std::string ContextKey() const override { return _key; }
    std::vector<FrameParameters> openings;

protected:
    void DoBeforeOpening() override {
        Base::DoBeforeOpening();
        openings.push_back(this->Parameters());
    }

private:
    std::string _key;
};

class InGamePanelRun : public GameRunFixture {
protected:
    InGamePanelRun() : GameRunFixture(PanelSetup()) { CollectionExtensions::Seed(7); }

    // The real in-game panel beside stand-ins for the bonus popup and the inter-scene overlay.
    static GameRunSetup PanelSetup() {
        GameRunSetup setup;
        setup.eventSystem = true;
        setup.uiFrames = [](const content::UiLayers& layers) {
            content::BuildInGamePanel(layers.panels);
            content::AddFrame<RecordingFrame<TarqPopupBase>>(layers.popups, "BonusLevelPopup",
                                                             "BonusLevelPopup");
            content::AddFrame<RecordingFrame<TarqOverlayBase>>(layers.overlays, "InterSceneOverlay",
                                                               "InterSceneOverlay");
        };
        return setup;
    }

    // Boots, lets the test set the level or the player up, starts the level and waits for the panel to open.
    void StartLevel(const std::function<void()>& prepare = {}) {
        Boot();
        if (prepare) {
            prepare();
        }
        LevelManager::Instance()->StartLevel();
        TickUntil([this] { return panelOpened; }, 2.0);
        ASSERT_TRUE(panelOpened) << "the in-game panel should have opened";
    }
    void Boot() {
        GameRunFixture::Boot();
        onPanelOpened = TarqUIManager::Instance()->PanelOpened.Subscribe([this](TarqPanelBase& panel) {
            panelOpened = panelOpened || panel.ContextKey() == InGamePanel::Key;
        });
        onPanelClosed = TarqUIManager::Instance()->PanelClosed.Subscribe([this](TarqPanelBase& panel) {
            panelClosed = panelClosed || panel.ContextKey() == InGamePanel::Key;
        });
    }
    // Closes the panel; a packing or combo now falls in its closing animation.
    void StartClosingThePanel() { TarqUIManager::Instance()->CloseCurrentPanel(); }

    InGamePanel& Panel() {
        return *engine::FindGameObject(InGamePanel::Key, true)->GetComponent<InGamePanel>();
    }
    GameSceneMoneyIndicator& Money() { return *Panel().MoneyCounter(); }
    std::string MoneyText() { return Money().AmountText()->GetText(); }
    static std::int32_t SavedMoney() {
        return PlayerDataController::Instance()->Currencies()[ResourceType::Money];
    }
    static GameSpecificLevelBehaviour& Level() { return *LevelManager::Instance()->LevelBehaviour(); }
    // The coin effects under the money indicator.
    std::vector<engine::UiParticleEmitter*> CoinEffects() {
        std::vector<engine::UiParticleEmitter*> found;
        Money().gameObject().GetComponentsInChildren(found, true);
        std::erase_if(found, [](engine::UiParticleEmitter* e) { return e->gameObject().IsDestroyPending(); });
        return found;
    }
    // The names of the clips played so far.
    std::vector<std::string> ClipsPlayed() {
        std::vector<std::string> clips;
        for (const engine::AudioCall& call :
             dynamic_cast<engine::RecordingAudioDevice&>(engine.Audio()).Calls()) {
            clips.push_back(call.clip);
        }
        return clips;
    }
    int Played(const std::string& clip) {
        const std::vector<std::string> clips = ClipsPlayed();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    template <typename Base>
    RecordingFrame<Base>& StandIn(const std::string& key) {
        return *engine::FindGameObject(key, true)->GetComponent<RecordingFrame<Base>>();
    }
    std::vector<FloatingTextUiElement*> ShowingWords() { return ShowingComboWords(); }
    // Presses and releases a pointer at a screen point.
    void Click(glm::vec2 point) {
        engine.GetInput().Report(1, point, true);
        Tick();
        engine.GetInput().Report(1, point, false);
        Tick();
    }

    bool panelOpened = false;
    bool panelClosed = false;
    engine::Subscription onPanelOpened, onPanelClosed;
};

} // namespace clawline::game
