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
        run.reset();
        GameRunSetup setup;
        setup.config.screenSize = screenSize;
        setup.config.publisherSdk.initializationDelay = sdkDelay;
        engine::Log::ClearRecent();
        setup.uiFrames = [](const content::UiLayers& layers) {
            AddRecordingPanels(layers);
            content::BuildGameLoadingOverlay(layers.overlays);
            content::BuildInterSceneOverlay(layers.overlays);
            content::BuildLoadCurrentLevelOverlay(layers.overlays);
        };
        run = std::make_unique<GameRun>(std::move(setup));
        engine = &run->engine;
        run->Boot(firstScene);
    }

    void Tick(int frames = 1) { run->Tick(frames); }
    void TickSeconds(double seconds) { run->TickSeconds(seconds); }
    void TickUntil(const std::function<bool()>& condition, double maxSeconds = 10.0) {
        run->TickUntil(condition, maxSeconds);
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
    std::unique_ptr<GameRun> run;
    engine::Engine* engine = nullptr; // the run's
};

} // namespace clawline::game
