#pragma once
// The real game booted headless into the gameplay scene with the real victory and lose panels and bonus
// popup in its UI, stand-ins for the in-game and main menu panels, and stand-in overlays that record what
// opens them. Clicks go through the event system at a button's screen centre.
#include "scenarios/GameRunFixture.hpp"

#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <algorithm>

namespace clawline::game {

// An overlay that remembers every opening with its parameters and the game time of it.
class RecordingOverlay final : public TarqOverlayBase {
public:
    explicit RecordingOverlay(std::string key) : _key(std::move(key)) {}
    std::string ContextKey() const override { return _key; }
    struct Opening {
        FrameParameters parameters;
        double time;
    };
    std::vector<Opening> openings;

protected:
    void DoBeforeOpening() override;

private:
    std::string _key;
};

class ResultScreensRun : public GameRunFixture {
protected:
    ResultScreensRun() : GameRunFixture(ScreensSetup()) {}

    // The real victory and lose panels and bonus popup beside stand-ins for the other frames.
    static GameRunSetup ScreensSetup() {
        GameRunSetup setup;
        setup.eventSystem = true;
        setup.uiFrames = [](const content::UiLayers& layers) {
            for (const char* key : {"InGamePanel", "MainMenuPanel"}) {
                auto& rect = engine::RectTransform::Create(key, &layers.panels);
                rect.gameObject().AddComponent<engine::CanvasGroup>();
                auto& panel = rect.gameObject().AddComponent<RecordingPanel>(key);
                panel.Animation().OpeningAnimationType = AnimationTypes::FadeInOut;
                panel.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
            }
            content::BuildVictoryPanel(layers.panels);
            content::BuildLosePanel(layers.panels);
            content::BuildBonusLevelPopup(layers.popups);
            for (const char* key : {"LoadCurrentLevelOverlay", "InterSceneOverlay"}) {
                auto& rect = engine::RectTransform::Create(key, &layers.overlays);
                rect.gameObject().AddComponent<engine::CanvasGroup>();
                rect.gameObject().AddComponent<RecordingOverlay>(key);
            }
        };
        return setup;
    }

    TarqUIManager& Ui() { return *TarqUIManager::Instance(); }
    template <typename T>
    T& Find(const std::string& name) {
        engine::GameObject* object = engine::FindGameObject(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
    // The named button among the children of the named frame.
    engine::Button& ButtonOf(const std::string& frame, const std::string& button) {
        engine::Transform* child = Find<engine::Transform>(frame).Find(button);
        EXPECT_NE(child, nullptr) << button;
        return *child->gameObject().GetComponent<engine::Button>();
    }
    RecordingOverlay& Overlay(const std::string& key) { return Find<RecordingOverlay>(key); }

    // A press and release at the button's centre, one frame each.
    void Click(const engine::Button& button) {
        const glm::vec2 centre =
            button.gameObject().GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine.GetInput().Report(1, centre, true);
        Tick();
        engine.GetInput().Report(1, centre, false);
        Tick();
    }
    bool Played(const std::string& clip) {
        const auto& calls = dynamic_cast<engine::RecordingAudioDevice&>(engine.Audio()).Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const engine::AudioCall& c) { return c.clip == clip; });
    }
};

inline void RecordingOverlay::DoBeforeOpening() {
    TarqOverlayBase::DoBeforeOpening();
    openings.push_back({Parameters(), engine::Engine::Current().GetClock().time});
}

} // namespace clawline::game
