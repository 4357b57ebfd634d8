#pragma once
// The real game booted headless into the gameplay scene, with stand-in frames for the panels the level cycle
// opens (they record what they are given), ticked at 1/60 s.
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "game/content/Content.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clawline::game {

// A panel that remembers the parameters of every opening.
class RecordingPanel final : public TarqPanelBase {
public:
    explicit RecordingPanel(std::string key) : _key(std::move(key)) {}
    std::string ContextKey() const override { return _key; }
    std::vector<FrameParameters> openings;
    int opened = 0;

protected:
    void DoBeforeOpening() override {
        TarqPanelBase::DoBeforeOpening();
        openings.push_back(Parameters());
    }
    void DoAfterOpening() override {
        TarqPanelBase::DoAfterOpening();
        ++opened;
    }

private:
    std::string _key;
};

// Stand-ins for the four panels the level cycle and the scene flow open, each opening and closing with
// `animation`.
inline void AddRecordingPanels(const content::UiLayers& layers,
                               AnimationTypes animation = AnimationTypes::FadeInOut) {
    for (const char* key : {"InGamePanel", "VictoryPanel", "LosePanel", "MainMenuPanel"}) {
        auto& rect = engine::RectTransform::Create(key, &layers.panels);
        rect.gameObject().AddComponent<engine::CanvasGroup>();
        auto& panel = rect.gameObject().AddComponent<RecordingPanel>(key);
        panel.Animation().OpeningAnimationType = animation;
        panel.Animation().ClosingAnimationType = animation;
    }
}

class GameRunFixture : public testing::Test {
protected:
    GameRunFixture() {
        engine::Log::ClearRecent();
        GameBootstrap::RegisterContent(engine);
        content::ReplaceSystem(engine.Resources(), "TarqUIManager", [](engine::GameObject& object) {
            content::BuildUiManager(object,
                                    [](const content::UiLayers& layers) { AddRecordingPanels(layers); });
        });
    }

    void Boot(const std::string& firstScene = "Gameplay") { GameBootstrap::Boot(engine, firstScene); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.f / 60.f);
        }
    }
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Ticks until the condition holds (or the time runs out); returns the game time it took.
    double TickUntil(const std::function<bool()>& condition, double maxSeconds = 30.0) {
        const double start = engine.GetClock().time;
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0) && !condition(); ++i) {
            Tick();
        }
        return engine.GetClock().time - start;
    }
    RecordingPanel* Panel(const std::string& key) {
        engine::GameObject* object = engine::FindGameObject(key, true);
        return object ? object->GetComponent<RecordingPanel>() : nullptr;
    }

    engine::Engine engine;
};

} // namespace clawline::game
