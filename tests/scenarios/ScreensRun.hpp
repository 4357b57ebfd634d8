#pragma once
// The real game booted headless with the real tutorial overlay and new-feature popup beside stand-in panels,
// and the UI event system, so that touches meet the screens as a player's would. The preference store is the
// file given (or memory), so a second run on the same file is the game started again.
#include "GameRunFixture.hpp"

#include "engine/canvas/EventSystem.hpp"
#include "engine/host/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/services/CameraManager.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <string>
#include <vector>

namespace clawline::game::testing {

inline engine::EngineConfig WithPreferences(const std::string& path) {
    engine::EngineConfig config;
    config.preferencesPath = path;
    return config;
}

class ScreensRun : public GameRun {
public:
    explicit ScreensRun(const std::string& preferencesPath = engine::PreferenceStore::MemoryPath)
        : ScreensRun(WithPreferences(preferencesPath)) {}
    explicit ScreensRun(const engine::EngineConfig& config) : GameRun(RunSetup(config)) {}

    // Plays a catalogue of these levels instead of the authored one.
    void UseLevels(std::vector<LevelSpecification> levels) {
        engine.Resources().Register<LevelConfiguration>("LevelConfiguration", [levels] {
            return std::make_unique<LevelConfiguration>(LevelConfiguration::FromLevels(levels));
        });
    }
    // Boots into the gameplay scene and starts its level.
    void BootAndStart() {
        Boot("Gameplay");
        LevelManager::Instance()->StartLevel();
        Tick();
    }
    // A finger down and up again at a screen point, one frame apart.
    void TapScreen(glm::vec2 point) {
        engine.GetInput().Report(1, point, true);
        Tick();
        engine.GetInput().Report(1, point, false);
        Tick();
    }
    static glm::vec2 ScreenPointOf(glm::vec3 world) {
        return glm::vec2(CameraManager::Instance()->MainCam()->WorldToScreenPoint(world));
    }
    static TarqUIManager& Ui() { return *TarqUIManager::Instance(); }

private:
    static GameRunSetup RunSetup(const engine::EngineConfig& config) {
        GameRunSetup setup;
        setup.config = config;
        setup.eventSystem = true;
        setup.uiFrames = [](const content::UiLayers& layers) {
            AddRecordingPanels(layers, AnimationTypes::None);
            content::BuildNewFeaturePopup(layers.popups);
            content::BuildTutorialOverlay(layers.overlays);
        };
        return setup;
    }
};

} // namespace clawline::game::testing
