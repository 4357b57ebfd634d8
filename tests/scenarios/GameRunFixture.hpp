#pragma once
// The real game booted headless into the gameplay scene, with stand-in frames for the panels the level cycle
// opens (they record what they are given), ticked at 1/60 s.
#include "GameRun.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/core/Log.hpp"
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

// The whole game with the recording panels in place of its own.
class GameRunFixture : public testing::Test, public GameRun {
protected:
    GameRunFixture() : GameRunFixture(WithRecordingPanels()) {}
    // The whole game with the UI frames (and the rest) that `setup` names.
    explicit GameRunFixture(GameRunSetup setup) : GameRun(WithFreshLog(std::move(setup))) {}

    RecordingPanel* Panel(const std::string& key) {
        engine::GameObject* object = engine::FindGameObject(key, true);
        return object ? object->GetComponent<RecordingPanel>() : nullptr;
    }

private:
    // The log's recent lines are the process's: a test reads only its own run's.
    static GameRunSetup WithFreshLog(GameRunSetup setup) {
        engine::Log::ClearRecent();
        return setup;
    }
    static GameRunSetup WithRecordingPanels() {
        GameRunSetup setup;
        setup.uiFrames = [](const content::UiLayers& layers) { AddRecordingPanels(layers); };
        return setup;
    }
};

} // namespace clawline::game
