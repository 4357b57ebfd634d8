#include "app/GameRun.hpp"

#include "app/AppInfo.hpp"
#include "app/FrontEnd.hpp"
#include "app/HeadlessRun.hpp"
#include "app/LevelWatch.hpp"
#include "app/PageHooks.hpp"
#include "app/Replay.hpp"
#include "app/StateDump.hpp"
#include "app/StopSignals.hpp"
#include "engine/audio/OpenAlAudioDevice.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/DeviceHaptics.hpp"
#include "engine/platform/DeviceLanguage.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/GameSystemManager.hpp"
#include "game/screens/SafeAreaInset.hpp"
#include "game/services/SoundManager.hpp"
#include "game/utils/CollectionExtensions.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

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

// What a run plays on, made in this order and let go in the reverse one. Where the page owns the frame loop,
// the loop holds it, so that it outlives main().
struct RunSession {
    std::optional<Replay> replay;
    std::optional<ReplayFeed> feed; // a replay watched in the window
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<PageHooks> page;
    LevelWatch* watch = nullptr; // a windowed run's (its engine's module), for its state at the end
    std::uint64_t restarts = 0;
    engine::Subscription reseedOnRestart;
    engine::Subscription reseedOnChange;
};

// A replay brings its own seed, screen, language and scene, and the save it started from, written into a
// folder of its own unless one is asked for (a replay never touches the player's own store).
std::optional<Replay> LoadReplay(RunOptions& options) {
    if (options.replay.empty()) {
        return std::nullopt;
    }
    Replay replay = Replay::Load(options.replay);
    replay.ApplyTo(options);
    game::SafeAreaInset::ForgetPageInsets(); // a page's insets come in the replay, if it had any
    if (replay.truncated) {
        engine::Log::Warning("The replay " + options.replay +
                             " ends in the middle of a line (a game killed as it "
                             "wrote): played to its last whole line, step " +
                             std::to_string(replay.endStep));
    }
    if (options.dataDir.empty()) {
        char folder[] = "/tmp/clawline-replay-XXXXXX";
        if (!mkdtemp(folder)) {
            throw ReplayError("No folder for the replay's saved data can be made in /tmp");
        }
        options.dataDir = folder;
    }
    replay.WriteSave(options.dataDir);
    return replay;
}

engine::EngineConfig ConfigFor(const RunOptions& options, const engine::Window* window,
                               const std::filesystem::path& dataDirectory, bool replayed) {
    engine::EngineConfig config;
    // A replay plays on the screen it was recorded on, whatever the window watching it has.
    config.screenSize = window && !replayed ? window->DrawableSize() : options.windowSize;
    config.preferencesPath = (dataDirectory / "preferences.sqlite3").string();
    config.publisherSdk.outboxPath = (dataDirectory / "publisher-outbox.jsonl").string();
    if (options.sdkDelay) {
        config.publisherSdk.initializationDelay = *options.sdkDelay;
    }
    if (!options.headless) {
        // A played game is heard and felt; headless runs keep the recorders so they stay silent and
        // repeatable.
        config.makeAudio = engine::MakeOpenAlAudio;
        config.makeHaptics = engine::MakeDeviceHaptics;
    }
    return config;
}

// The language the game will find on the device: the one asked for, else the system's first ("und", no
// language, when it tells none).
std::string LanguageOfRun(const RunOptions& options) {
    if (!options.language.empty()) {
        return options.language;
    }
    const std::vector<std::string> locales = engine::PreferredLocales();
    return locales.empty() ? "und" : locales.front();
}

// Starts writing the replay; null (logged) when its file cannot be written.
ReplayRecorder* StartRecording(engine::Engine& engine, const RunOptions& options, ReplayStart start,
                               std::uint64_t seed, const engine::Window* window) {
    start.seed = seed;
    start.screen = engine.GetInput().ScreenSize();
    start.language = LanguageOfRun(options);
    start.scene = options.scene;
#ifdef __EMSCRIPTEN__
    start.pixelRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
    static_cast<void>(window);
#else
    if (window) {
        start.pixelRatio =
            static_cast<float>(window->DrawableSize().x) / static_cast<float>(options.windowSize.x);
    }
#endif
    try {
        return &engine.AddModule(std::make_unique<ReplayRecorder>(options.record, start, engine));
    } catch (const ReplayError& error) {
        engine::Log::Error(error.what());
        return nullptr;
    }
}

// The UI's event system, the renderer where there is a window, and the debug panel.
engine::DebugPanel* AddFrontModules(engine::Engine& engine, engine::Window* window, const RunOptions& options,
                                    engine::Renderer*& renderer) {
    engine.AddModule(std::make_unique<engine::EventSystem>());
    // A person's window lowers the scene's resolution when frames run over; a headless picture never does.
    renderer = window ? AddRenderer(engine, !options.headless) : nullptr;
    if (renderer && window->RefreshRate() > 0) {
        renderer->DynamicScale().SetTarget(window->RefreshRate()); // a 50 Hz display is not running over
    }
    // Headless, F1 opens the panel too, drawn only into a screenshot.
    return renderer || options.headless ? AddDebugPanel(engine, renderer) : nullptr;
}

// Boots the game in the engine, straight into a level for the developer's start, with every generator seeded.
void BootGame(engine::Engine& engine, const RunOptions& options, std::uint64_t seed, RunSession& session) {
    engine::Log::Info("Assets: " + engine::AssetNode::AssetDirectory().string());
    // The localization asks the platform for the device's languages; --language answers for it.
    engine::SetPreferredLocale(options.language);
    if (!options.language.empty()) {
        engine::Log::Info("Device language: " + options.language + " (--language)");
    }
    game::GameBootstrap::RegisterContent(engine);
    game::GameBootstrap::CheckContent(engine);
    game::GameBootstrap::Boot(engine, options.scene);
    if (game::LevelManager* levels = game::LevelManager::Instance()) {
        levels->StartLevel(); // the developer's start straight in the gameplay scene: play at once
    }
    game::SoundManager::Instance()->SeedPitchRandom(seed);
    SeedSceneGenerators(seed);
    // Each gameplay scene, whether reached from the menu or restarted for the next level, gets its own seed.
    RunSession* const run = &session;
    const auto reseed = [seed, run] { SeedSceneGenerators(seed + ++run->restarts); };
    session.reseedOnRestart = game::CustomSceneManager::RestartSceneCompleted().Subscribe(reseed);
    session.reseedOnChange = game::CustomSceneManager::SceneChanged().Subscribe(reseed);
    engine::Log::Info("Always-on systems started: " + Names(game::GameSystemManager::AlwaysOnSystems()));
    engine::Log::Info("Scene \"" + engine.Scenes().ActiveScene()->Name() +
                      "\" systems started: " + Names(game::GameSystemManager::SceneSystems()));
}

// Plays in the window until it closes (a watched replay: to the replay's end).
int PlayWindowed(const std::shared_ptr<RunSession>& session, const RunOptions& options,
                 engine::Renderer* renderer) {
    engine::Engine& engine = *session->engine;
    session->page = std::make_unique<PageHooks>(engine);
    session->watch = &engine.AddModule(std::make_unique<LevelWatchModule>()).watch;
    std::optional<WatchedReplay> watched;
    if (session->replay) {
        watched = WatchedReplay{&session->feed.emplace(*session->replay), session->replay->endStep};
    }
    RunSession* const run = session.get();
    PlayInWindow(session, engine, *session->window, renderer, options.seconds, watched,
                 [run, stateOut = options.stateOut] {
                     const engine::Clock& clock = run->engine->GetClock();
                     engine::Log::Info("Played " + std::to_string(clock.frameCount) + " frames (" +
                                       std::to_string(clock.time) + " s of game time)");
                     // Real play ends on a quit or a closed window; its state is what a replay compares
                     // against.
                     if (!stateOut.empty() && WriteState(*run->engine, *run->watch, stateOut)) {
                         engine::Log::Info("State written to " + stateOut);
                     }
                 });
    return 0;
}

// A window was asked for but none could be opened: plays the time asked for without one.
int PlayWindowless(engine::Engine& engine, const RunOptions& options) {
    const long frames = static_cast<long>(std::ceil(options.seconds.value_or(3.0) / WindowlessFrameTime));
    const LevelWatch& watch = engine.AddModule(std::make_unique<LevelWatchModule>()).watch;
    for (long frame = 0; frame < frames && !engine.QuitRequested() && !StopSignal(); ++frame) {
        engine.Tick(WindowlessFrameTime);
    }
    if (!options.stateOut.empty() && WriteState(engine, watch, options.stateOut)) {
        engine::Log::Info("State written to " + options.stateOut);
    }
    return 0;
}

int PlayHeadless(engine::Engine& engine, const RunOptions& options, std::vector<LevelOutcome>* outcomes,
                 engine::Renderer* renderer, const std::optional<Replay>& replay) {
    if (renderer) {
        renderer->SetDrawsFrames(false); // only the last frame is kept: it is drawn once, at the end
    }
    const int exitCode = RunHeadless(engine, options, outcomes, replay ? &*replay : nullptr);
    if (renderer && !options.screenshot.empty()) {
        renderer->Draw();
        SaveScreenshot(*renderer, options.screenshot);
    }
    return exitCode;
}

} // namespace

int RunGame(const RunOptions& asked, std::vector<LevelOutcome>* outcomes) {
    RunOptions options = asked;
#ifdef __EMSCRIPTEN__
    if (options.record.empty()) {
        options.record = BrowserReplayPath; // every game in a page can be saved as a replay
    }
#endif
    const auto session = std::make_shared<RunSession>();
    try {
        session->replay = LoadReplay(options);
    } catch (const ReplayError& error) {
        engine::Log::Error(error.what());
        return ExitScriptFailed;
    }
    const std::uint64_t seed = ChooseSeed(options);
    game::CollectionExtensions::Seed(seed);
    engine::Log::Info(std::string("Clawline ") + Version + ", seed " + std::to_string(seed));
    if (options.headless) {
        std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(seed));
    }

    // The window comes first: the renderer needs its GL context, and the context must outlive the engine.
    session->window = OpenWindowFor(options);
    engine::Window* window = session->window.get();
    const std::filesystem::path dataDirectory = DataDirectory(options);
    const engine::EngineConfig config =
        ConfigFor(options, window, dataDirectory, session->replay.has_value());
    // What a replay starts from is the saved data as it was before the game opened it.
    const ReplayStart start =
        options.record.empty() ? ReplayStart() : ReplayStart::ReadFrom(dataDirectory.string());
    session->engine = std::make_unique<engine::Engine>(config);
    engine::Engine& engine = *session->engine;
    ReplayRecorder* recorder = nullptr;
    if (!options.record.empty() && !(recorder = StartRecording(engine, options, start, seed, window))) {
        return 1;
    }
    engine::Renderer* renderer = nullptr;
    engine::DebugPanel* panel = AddFrontModules(engine, window, options, renderer);
    if (recorder && panel) {
        recorder->HearPanel(*panel);
    }
    engine::Log::Info("Saved data: " + config.preferencesPath +
                      "; analytics outbox: " + config.publisherSdk.outboxPath);
    BootGame(engine, options, seed, *session);
    if (window && !options.headless) {
        return PlayWindowed(session, options, renderer);
    }
    if (!options.headless) {
        return PlayWindowless(engine, options);
    }
    return PlayHeadless(engine, options, outcomes, renderer, session->replay);
}

} // namespace clawline::app
