#include "app/HeadlessRun.hpp"

#include "app/Autoplayer.hpp"
#include "app/LevelWatch.hpp"
#include "app/Replay.hpp"
#include "app/Script.hpp"
#include "app/StateDump.hpp"
#include "app/StopSignals.hpp"
#include "app/Touches.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace clawline::app {
namespace {

constexpr double DefaultSeconds = 3.0;
constexpr double PlainProgressEverySeconds = 10.0;
// A level of the balance table still running after this much game time has stalled (no authored level
// lasts a quarter of it): it is given up as lost, so one stuck line does not end the whole table.
constexpr double StalledLevelSeconds = 600.0;

// Shows that a long run is alive: one line redrawn in place on a terminal, a line now and then otherwise.
class Progress {
public:
    Progress() : _terminal(isatty(fileno(stderr)) != 0) {}
    // Prints at most every 0.25 s of unscaled time on a terminal and every 10 s elsewhere; `force`
    // skips that wait, so the closing state is shown whatever was printed last.
    void Show(engine::Engine& engine, const LevelWatch& watch, bool force = false) {
        const double time = engine.GetClock().unscaledTime;
        const double every = _terminal ? 0.25 : PlainProgressEverySeconds;
        if (!force && time < _lastShown + every) {
            return;
        }
        _lastShown = time;
        // On a terminal, the carriage return and erase code clear the old line first, so a shorter
        // line leaves no tail of a longer one behind.
        std::fprintf(stderr, "%slevel %s (%zu ended)  time %.1f s  matches %d%s", _terminal ? "\r\033[K" : "",
                     watch.Current().id.empty() ? "-" : watch.Current().id.c_str(), watch.Ended().size(),
                     time, watch.TotalMatches(), _terminal ? "" : "\n");
        std::fflush(stderr);
    }
    // Moves off the line that is redrawn in place, so that the next log message does not land on
    // the end of it.
    void End() {
        if (_terminal) {
            std::fputc('\n', stderr);
        }
    }

private:
    bool _terminal;
    // Far enough in the past that the first call prints even at time 0.
    double _lastShown = -1e9;
};

// False when there is no UI manager yet or no panel is open.
bool PanelIsOpen(const std::string& key) {
    const game::TarqUIManager* ui = game::TarqUIManager::Instance();
    const game::TarqPanelBase* panel = ui ? ui->CurrentPanel() : nullptr;
    return panel && panel->ContextKey() == key;
}

// The stop condition the options ask for; none means the run ends when its script has, or by time.
struct Stop {
    // Empty means no event is awaited; then only `scriptEnds` can make Reached true.
    std::optional<UntilEvent> until;
    int levels = 1;
    bool scriptEnds = false;
    bool stopWhenAllWon = false;
    // Level ends seen when the campaign was first found complete; the win that completed it ends a second
    // later.
    mutable std::optional<std::size_t> endsWhenAllWon;

    // Asked before each frame. It is const but may note `endsWhenAllWon`, which is why that field
    // is mutable.
    bool Reached(engine::Engine& engine, const LevelWatch& watch, const Script* script) const {
        const engine::Clock& clock = engine.GetClock();
        if (!until) {
            return scriptEnds && script && script->Finished();
        }
        switch (until->kind) {
        case UntilEvent::Kind::LevelEnd: {
            const game::PlayerDataController* player = game::PlayerDataController::Instance();
            // Taken once, at the first sight of a complete campaign. Found with 59 level ends
            // seen, it stores 59, and the run stops when the 60th end arrives, so the winning
            // level is still in the results.
            if (stopWhenAllWon && player && player->AllLevelsCompleted() && !endsWhenAllWon) {
                endsWhenAllWon = watch.Ended().size();
            }
            return static_cast<int>(watch.Ended().size()) >= levels ||
                   (endsWhenAllWon && watch.Ended().size() > *endsWhenAllWon);
        }
        case UntilEvent::Kind::Panel:
            return PanelIsOpen(until->name);
        case UntilEvent::Kind::Scene:
            return game::CustomSceneManager::CurrentSceneName() == until->name;
        case UntilEvent::Kind::Frames:
            return static_cast<double>(clock.frameCount) >= until->number;
        case UntilEvent::Kind::Time:
            // The small margin absorbs rounding from summed frame times: 2.9999999999 counts as 3,
            // where a bare comparison would run one frame more.
            return clock.time + 1e-9 >= until->number;
        case UntilEvent::Kind::RealTime:
            return clock.unscaledTime + 1e-9 >= until->number;
        }
        return false;
    }
};

// The first match wins: an explicit until, then frames, seconds, autoplay, the script's end, and
// last the default 3 s. A script given together with seconds is therefore stopped by time, not by
// its own end.
Stop StopFor(const RunOptions& options) {
    Stop stop;
    // The level count applies to the autoplayer only; a level-end condition without it is met by
    // the first end.
    stop.levels = options.autoplay ? options.levels : 1;
    stop.stopWhenAllWon = options.levelTable > 0;
    if (!options.until.empty()) {
        stop.until = ParseUntil(options.until);
    } else if (options.frames) {
        stop.until = UntilEvent{UntilEvent::Kind::Frames, {}, static_cast<double>(*options.frames)};
    } else if (options.seconds) {
        stop.until = UntilEvent{UntilEvent::Kind::Time, {}, *options.seconds};
    } else if (options.autoplay) {
        stop.until = UntilEvent{UntilEvent::Kind::LevelEnd, {}, 0.0};
    } else if (!options.script.empty()) {
        stop.scriptEnds = true;
    } else {
        stop.until = UntilEvent{UntilEvent::Kind::Time, {}, DefaultSeconds};
    }
    return stop;
}

void Report(engine::Engine& engine, const LevelWatch& watch) {
    for (const LevelOutcome& level : watch.Ended()) {
        engine::Log::Info("Result: " + level.id + (level.won ? " won" : " lost") + " in " +
                          std::to_string(level.seconds) + " s, " + std::to_string(level.matches) +
                          " matches, " + std::to_string(level.combos) + " combos, front toy reached " +
                          std::to_string(level.worstFraction));
    }
    engine::Log::Info("Ran " + std::to_string(engine.GetClock().frameCount) + " frames (" +
                      std::to_string(engine.GetClock().time) + " s of game time) headless");
}

// The simulation steps each displayed frame covers at the harness's frame rate: frame k ends at k / fps
// seconds, and runs the steps that end by then (counted in whole numbers, so no rate drifts).
class DisplayFrames {
public:
    explicit DisplayFrames(int fps) : _fps(fps) {}
    int StepsOfNextFrame() {
        const std::uint64_t before = _frames * engine::Engine::StepsPerSecond / _fps;
        ++_frames;
        return static_cast<int>(_frames * engine::Engine::StepsPerSecond / _fps - before);
    }
    double FrameTime() const { return 1.0 / _fps; }

private:
    std::uint64_t _fps;
    std::uint64_t _frames = 0;
};

// One headless run: its controls (a script, the bot, a replay, the debug panel) before each frame, then
// the frame, until the run's stop.
class HeadlessPlay {
public:
    HeadlessPlay(engine::Engine& engine, const RunOptions& options, Script* script, const Replay* replay)
        : _engine(engine), _options(options), _script(script), _display(options.fps),
          _watch(engine.AddModule(std::make_unique<LevelWatchModule>()).watch),
          _touches(engine.GetInput(), engine.GetClock()),
          _debugPanel(engine.FindModule<engine::DebugPanel>()),
          _stop(StopFor(options)), _hooks{[this](const std::string& path) {
                                              return WriteState(_engine, _watch, path);
                                          },
                                          [this] { _quit = true; }} {
        if (options.autoplay) {
            _autoplayer = std::make_unique<Autoplayer>(options.seed.value_or(1));
        }
        if (replay) {
            _feed.emplace(*replay);
        }
    }

    // Plays to the stop; returns the exit code.
    int Run() {
        while (!Over()) {
            std::optional<int> end = Interrupted();
            if (!end) {
                end = Control();
            }
            if (end) {
                return *end;
            }
            Frame();
        }
        return ExitNormal;
    }

    // Says how the run went, hands over the levels played and writes the state asked for.
    void Finish(std::vector<LevelOutcome>* outcomes) {
        _progress.Show(_engine, _watch, true);
        _progress.End();
        Report(_engine, _watch);
        if (outcomes) {
            *outcomes = _watch.Ended();
        }
        if (!_options.stateOut.empty() && WriteState(_engine, _watch, _options.stateOut)) {
            engine::Log::Info("State written to " + _options.stateOut);
        }
    }

private:
    bool Over() const { return _quit || _engine.QuitRequested() || _stop.Reached(_engine, _watch, _script); }

    // The end a run meets from outside the game: its time is up, or it was told to stop.
    std::optional<int> Interrupted() {
        if (_engine.GetClock().unscaledTime >= _options.maxSeconds) {
            _progress.End();
            engine::Log::Error("Out of time: " + std::to_string(_options.maxSeconds) +
                               " s of unscaled time passed before the run's end (--max-seconds)");
            return ExitOutOfTime;
        }
        if (const int signal = StopSignal()) {
            _progress.End();
            engine::Log::Info("Stopped by " + StopSignalName(signal) + ": the game ends as a quit does");
            return ExitNormal;
        }
        return std::nullopt;
    }

    // Lets each control act before the frame; an exit code when that ends the run.
    std::optional<int> Control() {
        try {
            if (_script) {
                _script->Update(_engine, _touches, _hooks);
            }
        } catch (const ScriptError& error) {
            _progress.End();
            engine::Log::Error(error.what());
            return ExitScriptFailed;
        }
        if (_debugPanel) {
            _debugPanel->RunRequestedActions(); // between frames, as in the window
        }
        if (_quit || _engine.QuitRequested()) {
            return ExitNormal;
        }
        if (_autoplayer && !_touches.Busy()) {
            _autoplayer->Update(_touches);
        }
        if (_feed) {
            _feed->BeforeStep(_engine); // a replay plays a step a frame
        }
        return std::nullopt;
    }

    void Frame() {
        _engine.Advance(_display.StepsOfNextFrame(), _display.FrameTime());
        if (_options.levelTable > 0 && _watch.Started() && !_watch.Completed() &&
            _watch.Current().seconds > StalledLevelSeconds) {
            engine::Log::Warning(_watch.Current().id + " stalled: no end after " +
                                 std::to_string(StalledLevelSeconds) + " s of game time; given up as lost");
            _watch.MarkStalled();
            game::DebugOptions::LoseLevel();
        }
        _progress.Show(_engine, _watch);
    }

    engine::Engine& _engine;
    const RunOptions& _options;
    Script* _script;
    DisplayFrames _display;
    LevelWatch& _watch;
    Touches _touches;
    engine::DebugPanel* _debugPanel;
    std::unique_ptr<Autoplayer> _autoplayer;
    std::optional<ReplayFeed> _feed;
    const Stop _stop;
    Progress _progress;
    bool _quit = false;
    const Script::Hooks _hooks;
};

} // namespace

int RunHeadless(engine::Engine& engine, const RunOptions& options, std::vector<LevelOutcome>* outcomes,
                const Replay* replay) {
    std::unique_ptr<Script> script;
    try {
        if (!options.script.empty()) {
            script = std::make_unique<Script>(Script::FromFile(options.script));
        }
    } catch (const ScriptError& error) {
        engine::Log::Error(error.what());
        return ExitScriptFailed;
    }
    HeadlessPlay play(engine, options, script.get(), replay);
    const int exitCode = play.Run();
    play.Finish(outcomes);
    return exitCode;
}

} // namespace clawline::app
