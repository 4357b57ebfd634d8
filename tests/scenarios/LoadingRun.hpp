#pragma once
// The real game booted headless with its real loading overlays and stand-in panels that record what they
// are given, ticked at 1/60 s. The publisher SDK finishes starting after the delay the test chooses.
#include "GameRunFixture.hpp"

#include "engine/platform/Window.hpp"

#include "game/content/ScreensContent.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <memory>

namespace clawline::game {

class LoadingRun : public testing::Test {
protected:
    // Makes a fresh engine (after the last one has gone) and boots the game into the scene.
    void Boot(const std::string& firstScene, float sdkDelay = 1.5f, glm::ivec2 screenSize = {720, 1280}) {
        engine.reset();
        engine::EngineConfig config;
        config.screenSize = screenSize;
        config.publisherSdk.initializationDelay = sdkDelay;
        engine = std::make_unique<engine::Engine>(config);
        engine::Log::ClearRecent();
        GameBootstrap::RegisterContent(*engine);
        content::ReplaceSystem(engine->Resources(), "TarqUIManager", [](engine::GameObject& object) {
            content::BuildUiManager(object, [](const content::UiLayers& layers) {
                AddRecordingPanels(layers);
                content::BuildGameLoadingOverlay(layers.overlays);
                content::BuildInterSceneOverlay(layers.overlays);
                content::BuildLoadCurrentLevelOverlay(layers.overlays);
            });
        });
        GameBootstrap::Boot(*engine, firstScene);
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->Tick(1.f / 60.f);
        }
    }
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Ticks until the condition holds or the time runs out.
    void TickUntil(const std::function<bool()>& condition, double maxSeconds = 10.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && !condition(); ++i) {
            Tick();
        }
    }
    double Now() const { return engine->GetClock().time; }

    static TarqUIManager& Ui() { return *TarqUIManager::Instance(); }
    // The key of the overlay now open (or opening, or closing), or "" with none.
    static std::string OverlayKey() {
        const TarqOverlayBase* overlay = Ui().CurrentOverlay();
        return overlay ? overlay->ContextKey() : "";
    }
    static std::string PanelKey() {
        const TarqPanelBase* panel = Ui().CurrentPanel();
        return panel ? panel->ContextKey() : "";
    }
    static RecordingPanel& Panel(const std::string& key) {
        return *engine::FindGameObject(key, true)->GetComponent<RecordingPanel>();
    }
    int StartReports() const {
        int starts = 0;
        for (const engine::PublisherReport& report : engine->GetPublisherSdk().Outbox()) {
            starts += report.eventName == "gameStarted" ? 1 : 0;
        }
        return starts;
    }

    // A picture's offscreen window; its drawing context must outlive the engine.
    std::unique_ptr<engine::Window> window;
    // Declared after the window and before the tests' subscriptions, so that it goes between them.
    std::unique_ptr<engine::Engine> engine;
};

} // namespace clawline::game
