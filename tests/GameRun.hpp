#pragma once
// The one way a test boots the game: an engine made from a setup that names what differs (the engine's
// configuration, the content, the UI frames, the systems, the scenes), booted by GameBootstrap as the game is
// and ticked at the fixed 1/60 s of headless runs.
#include "engine/canvas/EventSystem.hpp"
#include "engine/host/Engine.hpp"
#include "game/SystemsConfig.hpp"
#include "game/content/Content.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/SystemTemplate.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clawline::game {

struct GameRunSetup {
    engine::EngineConfig config;
    // Registers the run's content; left empty, the whole game's (GameBootstrap::RegisterContent).
    std::function<void(engine::Engine&)> content;
    // When set, the UI manager is built with only these frames in place of the game's.
    std::function<void(const content::UiLayers&)> uiFrames;
    // When set, the systems to start (the JSON of the four lists) in place of assets/GameSystemsConfig.json.
    std::optional<std::string> systems;
    // Scenes of these names with nothing in them, for runs that leave out the game's own.
    std::vector<std::string> emptyScenes;
    // The UI's event system, for runs that press buttons by pointer.
    bool eventSystem = false;
};

class GameRun {
public:
    explicit GameRun(GameRunSetup setup = {}) : engine(setup.config) {
        if (setup.eventSystem) {
            engine.AddModule(std::make_unique<engine::EventSystem>());
        }
        if (setup.content) {
            setup.content(engine);
        } else {
            GameBootstrap::RegisterContent(engine);
        }
        if (setup.uiFrames) {
            content::ReplaceSystem(engine.Resources(), "TarqUIManager",
                                   [frames = std::move(setup.uiFrames)](engine::GameObject& object) {
                                       content::BuildUiManager(object, frames);
                                   });
        }
        if (setup.systems) {
            UseSystemsConfig(engine.Resources(), *setup.systems);
        }
        for (const std::string& scene : setup.emptyScenes) {
            engine.Scenes().RegisterScene(scene, [](engine::Scene&) {});
        }
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Boot(const std::string& firstScene = "Gameplay") { GameBootstrap::Boot(engine, firstScene); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.f / 60.f);
        }
    }
    void TickSeconds(double seconds) { Tick(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Ticks until the condition holds or `maxSeconds` of game time have gone; true when it holds.
    bool TickUntil(const std::function<bool()>& condition, double maxSeconds = 30.0) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
            if (condition()) {
                return true;
            }
            Tick();
        }
        return condition();
    }
    double Now() { return engine.GetClock().time; }

    engine::Engine engine;
};

} // namespace clawline::game
