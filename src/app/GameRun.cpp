#include "app/GameRun.hpp"

#include "app/AppInfo.hpp"
#include "app/FrontEnd.hpp"
#include "app/HeadlessRun.hpp"
#include "engine/audio/OpenAlAudioDevice.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/SdlHapticsDevice.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/CustomSceneManager.hpp"
#include "game/runtime/GameBootstrap.hpp"
#include "game/runtime/GameSystemManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/utils/CollectionExtensions.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace clawline::app {
namespace {

constexpr float WindowlessFrameTime = 1.f / 60.f;

std::filesystem::path DataDirectory(const RunOptions& options) {
    if (options.dataDir.empty()) {
        return engine::PreferenceStore::DefaultPath().parent_path();
    }
    return options.dataDir;
}

std::uint64_t ChooseSeed(const RunOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string Names(const std::vector<game::GameSystem*>& systems) {
    std::string names;
    for (const game::GameSystem* system : systems) {
        names += (names.empty() ? "" : ", ") + system->Name();
    }
    return names.empty() ? "(none)" : names;
}

// The gameplay scene's own generators start again with every scene; each level of a run gets its own seed.
void SeedSceneGenerators(std::uint64_t seed) {
    if (game::BoxingSystemManager* boxes = game::BoxingSystemManager::Instance()) {
        boxes->SeedMoneyRandom(seed);
    }
}

} // namespace

int RunGame(const RunOptions& options, std::vector<LevelOutcome>* outcomes) {
    const std::uint64_t seed = ChooseSeed(options);
    game::CollectionExtensions::Seed(seed);
    engine::Log::Info(std::string("Clawline ") + Version + ", seed " + std::to_string(seed));
    if (options.headless) {
        std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(seed));
    }

    // The window comes first: the renderer needs its GL context, and the context must outlive the engine.
    const std::unique_ptr<engine::Window> window = OpenWindowFor(options);
    engine::EngineConfig config;
    config.screenSize = window ? window->DrawableSize() : options.windowSize;
    const std::filesystem::path dataDirectory = DataDirectory(options);
    config.preferencesPath = (dataDirectory / "preferences.sqlite3").string();
    config.publisherSdk.outboxPath = (dataDirectory / "publisher-outbox.jsonl").string();
    if (options.sdkDelay) {
        config.publisherSdk.initializationDelay = *options.sdkDelay;
    }
    if (!options.headless) {
        // A played game is heard and felt; headless runs keep the recorders so they stay silent and
        // repeatable.
        config.makeAudio = engine::MakeOpenAlAudio;
        config.makeHaptics = engine::MakeSdlHaptics;
    }
    engine::Engine engine(config);
    engine.AddModule(std::make_unique<engine::EventSystem>());
    engine::Renderer* renderer = window ? AddRenderer(engine) : nullptr;
    if (renderer && !options.headless) {
        AddDebugPanel(engine, *renderer);
    }
    engine::Log::Info("Saved data: " + config.preferencesPath +
                      "; analytics outbox: " + config.publisherSdk.outboxPath);

    game::GameBootstrap::RegisterContent(engine);
    game::GameBootstrap::CheckContent(engine);
    game::GameBootstrap::Boot(engine, options.scene);
    if (game::LevelManager* levels = game::LevelManager::Instance()) {
        levels->StartLevel(); // the developer's start straight in the gameplay scene: play at once
    }
    game::SoundManager::Instance()->SeedPitchRandom(seed);
    SeedSceneGenerators(seed);
    std::uint64_t restarts = 0;
    // Each gameplay scene, whether reached from the menu or restarted for the next level, gets its own seed.
    const auto reseed = [seed, &restarts] { SeedSceneGenerators(seed + ++restarts); };
    const engine::Subscription reseedOnRestart =
        game::CustomSceneManager::RestartSceneCompleted().Subscribe(reseed);
    const engine::Subscription reseedOnChange = game::CustomSceneManager::SceneChanged().Subscribe(reseed);
    engine::Log::Info("Always-on systems started: " + Names(game::GameSystemManager::AlwaysOnSystems()));
    engine::Log::Info("Scene \"" + engine.Scenes().ActiveScene()->Name() +
                      "\" systems started: " + Names(game::GameSystemManager::SceneSystems()));

    if (window && !options.headless) {
        PlayInWindow(engine, *window, renderer, options.seconds);
        engine::Log::Info("Played " + std::to_string(engine.GetClock().frameCount) + " frames (" +
                          std::to_string(engine.GetClock().time) + " s of game time)");
        return 0;
    }
    if (!options.headless) {
        // A window was asked for but none could be opened: play the time asked for without one.
        const long frames = static_cast<long>(std::ceil(options.seconds.value_or(3.0) / WindowlessFrameTime));
        for (long frame = 0; frame < frames && !engine.QuitRequested(); ++frame) {
            engine.Tick(WindowlessFrameTime);
        }
        return 0;
    }
    const int exitCode = RunHeadless(engine, options, outcomes);
    if (renderer && !options.screenshot.empty()) {
        SaveScreenshot(*renderer, options.screenshot);
    }
    return exitCode;
}

} // namespace clawline::app
