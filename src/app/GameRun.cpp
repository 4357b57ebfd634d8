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
#include "engine/platform/FrameLoop.hpp"
#include "engine/render/BrowserCanvas.hpp"
#include "engine/render/gl/GlyphAtlas.hpp"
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
    RunOptions options;
    std::uint64_t seed = 0;
    std::optional<Replay> replay;
    std::optional<ReplayFeed> feed; // a replay watched in the window
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    ReplayRecorder* recorder = nullptr; // the engine's module, when the run is recorded
    engine::Renderer* renderer = nullptr;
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

// The renderer and the debug panel (headless too, where F1 opens it, drawn only into a screenshot).
void AddRendering(RunSession& run) {
    engine::Engine& engine = *run.engine;
    // A person's window lowers the scene's resolution when frames run over; a headless picture never does.
    run.renderer = run.window ? AddRenderer(engine, !run.options.headless) : nullptr;
    if (run.renderer && run.window->RefreshRate() > 0) {
        // A 50 Hz display is not running over.
        run.renderer->DynamicScale().SetTarget(run.window->RefreshRate());
    }
    engine::DebugPanel* panel =
        run.renderer || run.options.headless ? AddDebugPanel(engine, run.renderer) : nullptr;
    if (run.recorder && panel) {
        run.recorder->HearPanel(*panel);
    }
}

// The first scene and its systems, each level's seeds.
void Boot(RunSession& run) {
    engine::Engine& engine = *run.engine;
    game::GameBootstrap::Boot(engine, run.options.scene);
    if (game::LevelManager* levels = game::LevelManager::Instance()) {
        levels->StartLevel(); // the developer's start straight in the gameplay scene: play at once
    }
    game::SoundManager::Instance()->SeedPitchRandom(run.seed);
    SeedSceneGenerators(run.seed);
    // Each gameplay scene, whether reached from the menu or restarted for the next level, gets its own seed.
    RunSession* const session = &run;
    const auto reseed = [session] { SeedSceneGenerators(session->seed + ++session->restarts); };
    run.reseedOnRestart = game::CustomSceneManager::RestartSceneCompleted().Subscribe(reseed);
    run.reseedOnChange = game::CustomSceneManager::SceneChanged().Subscribe(reseed);
    engine::Log::Info("Always-on systems started: " + Names(game::GameSystemManager::AlwaysOnSystems()));
    engine::Log::Info("Scene \"" + engine.Scenes().ActiveScene()->Name() +
                      "\" systems started: " + Names(game::GameSystemManager::SceneSystems()));
}

// A person's play in the window, until it is closed or the game quits (a watched replay: to its end).
void Play(const std::shared_ptr<RunSession>& session) {
    RunSession* const run = session.get();
    engine::Engine& engine = *run->engine;
    run->page = std::make_unique<PageHooks>(engine);
    run->watch = &engine.AddModule(std::make_unique<LevelWatchModule>()).watch;
    std::optional<WatchedReplay> watched;
    if (run->replay) {
        watched = WatchedReplay{&run->feed.emplace(*run->replay), run->replay->endStep};
    }
    PlayInWindow(session, engine, *run->window, run->renderer, run->options.seconds, watched,
                 [run, stateOut = run->options.stateOut] {
                     const engine::Clock& clock = run->engine->GetClock();
                     engine::Log::Info("Played " + std::to_string(clock.frameCount) + " frames (" +
                                       std::to_string(clock.time) + " s of game time)");
                     // Real play ends on a quit or a closed window; its state is what a replay compares
                     // against.
                     if (!stateOut.empty() && WriteState(*run->engine, *run->watch, stateOut)) {
                         engine::Log::Info("State written to " + stateOut);
                     }
                 });
}

// The labels' font baked a few glyphs a step, ahead of the renderer, which then reads the bake back.
constexpr std::size_t GlyphsPerStep = 4;

// The start-up's steps after the engine: the renderer, the content and the boot, in the order a run has
// always made them (so that a seed plays the same).
std::vector<std::function<void()>> StartSteps(const std::shared_ptr<RunSession>& session,
                                              const engine::EngineConfig& config) {
    RunSession* const run = session.get();
    std::vector<std::function<void()>> steps;
    if (run->window) {
        using engine::gl::GlyphBakeAhead;
        const auto bake = std::make_shared<GlyphBakeAhead>(engine::gl::GlyphAtlas::DefaultFontFiles());
        const std::size_t count = (GlyphBakeAhead::GlyphCount() + GlyphsPerStep - 1) / GlyphsPerStep;
        for (std::size_t i = 0; i < count && !bake->Done(); ++i) {
            steps.push_back([bake] { bake->Bake(GlyphsPerStep); });
        }
    }
    steps.push_back([run, savedData = "Saved data: " + config.preferencesPath +
                                      "; analytics outbox: " + config.publisherSdk.outboxPath] {
        AddRendering(*run);
        engine::Log::Info("Assets: " + engine::AssetNode::AssetDirectory().string());
        engine::Log::Info(savedData);
    });
    steps.push_back([run] {
        // The browser's drawing buffer takes its size in the pixel budget here, in a task of its own, rather
        // than in the first frame (a resize costs a tenth of a second there); the desktop's is the window's.
        if (const auto browser =
                run->renderer ? engine::FitBrowserCanvas(run->renderer->SceneScale()) : std::nullopt) {
            run->engine->GetInput().SetScreenSize(browser->buffer);
        }
    });
    steps.push_back([run] {
        // The localization asks the platform for the device's languages; --language answers for it.
        engine::SetPreferredLocale(run->options.language);
        if (!run->options.language.empty()) {
            engine::Log::Info("Device language: " + run->options.language + " (--language)");
        }
        game::GameBootstrap::RegisterContent(*run->engine);
    });
    steps.push_back([run] { game::GameBootstrap::CheckContent(*run->engine); });
    steps.push_back([run] { Boot(*run); });
    return steps;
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
    if (!options.record.empty() &&
        !(session->recorder = StartRecording(engine, options, start, seed, window))) {
        return 1;
    }
    engine.AddModule(std::make_unique<engine::EventSystem>());
    session->options = options;
    session->seed = seed;
    std::vector<std::function<void()>> steps = StartSteps(session, config);
    if (window && !options.headless) {
        steps.push_back([session] { Play(session); });
        // Where the page owns the frame loop, this returns before the first step (see RunStartUp).
        engine::RunStartUp(std::move(steps));
        return 0;
    }
    for (const std::function<void()>& step : steps) {
        step(); // no page to give a turn to
    }
    if (!options.headless) {
        return PlayWindowless(engine, options);
    }
    return PlayHeadless(engine, options, outcomes, session->renderer, session->replay);
}

} // namespace clawline::app
