#pragma once
// The real game booted headless into the main menu scene, its UI holding the real main menu panel and a
// stand-in inter-scene overlay that records what it is opened with; the screen is the canvas's reference
// size, so canvas units are pixels. Clicks go through the event system like a finger's.
#include "GameRun.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/host/Engine.hpp"
#include "game/content/Content.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/screens/MainMenuPanel.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <string>
#include <vector>

namespace clawline::game::testing {

// An overlay that remembers the parameters of every opening.
class RecordingOverlay final : public TarqOverlayBase {
public:
    explicit RecordingOverlay(std::string key) : _key(std::move(key)) {}
    std::string ContextKey() const override { return _key; }
    std::vector<FrameParameters> openings;

protected:
    void DoBeforeOpening() override {
        TarqOverlayBase::DoBeforeOpening();
        openings.push_back(Parameters());
    }

private:
    std::string _key;
};

inline engine::EngineConfig ReferenceScreen(glm::ivec2 size = {1080, 1920}) {
    engine::EngineConfig config;
    config.screenSize = size;
    return config;
}

class MainMenuRun : public GameRun {
public:
    explicit MainMenuRun(const engine::EngineConfig& config = ReferenceScreen())
        : GameRun(RunSetup(config)) {}

    void Boot(const std::string& firstScene = "MainMenu") { GameRun::Boot(firstScene); }
    // Marks the levels of orders 0 .. count - 1 completed.
    void CompleteLevels(int count) {
        for (int order = 0; order < count; ++order) {
            Player().SetLevelProgress(Levels().GetLevelIdFromLevelOrder(order));
        }
    }
    // Opens the menu as the scene flow does and lets its fade finish.
    void OpenMenu() {
        TarqUIManager::Instance()->OpenPanelWithName("MainMenuPanel");
        Tick(20);
    }
    void CloseMenu() {
        TarqUIManager::Instance()->CloseCurrentPanel();
        Tick(20);
    }
    // A finger tap at a screen point: down in one frame, up in the next.
    void Tap(glm::vec2 point) {
        engine.GetInput().Report(1, point, true);
        Tick();
        engine.GetInput().Report(1, point, false);
        Tick(2);
    }
    MainMenuPanel& Menu() {
        return *engine::FindGameObject("MainMenuPanel", true)->GetComponent<MainMenuPanel>();
    }
    LevelsMenuElement& Route() { return *Menu().LevelsMenu(); }
    LevelSelectionElement& Button(int index) { return *Route().Elements().at(index).Get(); }
    int LevelCount() { return static_cast<int>(Route().Elements().size()); }
    RecordingOverlay& InterSceneOverlay() {
        return *engine::FindGameObject("InterSceneOverlay", true)->GetComponent<RecordingOverlay>();
    }
    PlayerDataController& Player() { return *PlayerDataController::Instance(); }
    const LevelConfiguration& Levels() { return GameConfiguration::Instance()->LevelConfiguration(); }
    static glm::vec2 CentreOf(const engine::Component& component) {
        return component.gameObject().GetComponent<engine::RectTransform>()->WorldRect().Center();
    }

private:
    static GameRunSetup RunSetup(const engine::EngineConfig& config) {
        GameRunSetup setup;
        setup.config = config;
        setup.eventSystem = true;
        setup.uiFrames = [](const content::UiLayers& layers) {
            content::BuildMainMenuPanel(layers.panels);
            auto& rect = engine::RectTransform::Create("InterSceneOverlay", &layers.overlays);
            rect.gameObject().AddComponent<engine::CanvasGroup>();
            rect.gameObject().AddComponent<RecordingOverlay>("InterSceneOverlay");
        };
        return setup;
    }
};

} // namespace clawline::game::testing
