/*
 * Drives the simulation in whole steps and keeps track of which engine in the process is current.
 * Tick turns display time into a step count, Advance runs that many, and Step takes clocks,
 * physics, updates, scene work, drawing and clean-up in a fixed order. MakeCurrent points the
 * shared access to time, resources, world and preferences at one engine, so frames, construction
 * and destruction switch to their own engine before doing their work.
 */
#include "engine/host/Engine.hpp"

#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/core/Errors.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/platform/RecordingHapticsDevice.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <vector>

namespace clawline::engine {
namespace {
Engine* current = nullptr;
std::vector<Engine*> live; // in the order made
} // namespace

Engine::Engine(const EngineConfig& config)
    : _preferences(std::make_unique<PreferenceStore>(config.preferencesPath)),
      _audio(config.makeAudio ? config.makeAudio(_clock) : std::make_unique<RecordingAudioDevice>(&_clock)),
      _haptics(config.makeHaptics ? config.makeHaptics(_clock)
                                  : std::make_unique<RecordingHapticsDevice>(&_clock)),
      _world({_clock, _input, _routines, _modules}), _scenes(_world), _publisherSdk(config.publisherSdk) {
    live.push_back(this);
    // Current before the modules are made, so that code run from their constructors finds this
    // engine. Tweens are added first and so run before physics at each hook.
    MakeCurrent(this);
    _input.SetScreenSize(config.screenSize);
    AddModule(std::make_unique<TweenManager>());
    AddModule(std::make_unique<PhysicsModule>());
}

Engine::~Engine() {
    MakeCurrent(this); // its objects go with their own engine answering for them
    _world.DestroyAll();
    _scenes.ReleaseUnloaded();
    _modules.Clear();
    std::erase(live, this);
    // The most recently made engine left takes over, whichever was current before.
    MakeCurrent(live.empty() ? nullptr : live.back());
}

void Engine::MakeCurrent(Engine* engine) noexcept {
    current = engine;
    Time::UseClock(engine ? &engine->_clock : nullptr);
    Resources::UseStore(engine ? &engine->_resources : nullptr);
    World::UseCurrent(engine ? &engine->_world : nullptr);
    PreferenceStore::SetCurrent(engine ? engine->_preferences.get() : nullptr);
}

Engine::Use::Use(Engine& engine) noexcept : _previous(current) {
    MakeCurrent(&engine);
}

Engine::Use::~Use() {
    MakeCurrent(_previous);
}

Engine& Engine::Current() {
    if (!current) {
        throw InvalidOperationException("No engine is running");
    }
    return *current;
}

bool Engine::Exists() noexcept {
    return current != nullptr;
}

void Engine::AdvanceClocks(float dt) {
    ++_clock.frameCount;
    _clock.unscaledDeltaTime = dt;
    // Only game time is scaled: at a timeScale of 0.5 a 1/60 s step adds 1/120 s to `time` but the
    // full 1/60 s to the unscaled and real times.
    _clock.deltaTime = dt * _clock.timeScale;
    _clock.unscaledTime += dt;
    _clock.realTime += dt;
    _clock.time += _clock.deltaTime;
}

void Engine::RunFixedSteps() {
    _clock.fixedAccumulator += _clock.deltaTime;
    _world.RunStarts();
    // The remainder waits for the next step. At normal speed and from zero, the first 1/60 s falls
    // short of 0.02 s and runs nothing; the second brings about 0.0333, runs one and keeps 0.0133.
    while (_clock.fixedAccumulator >= Time::FixedDeltaTime) {
        _clock.fixedAccumulator -= Time::FixedDeltaTime;
        _clock.inFixedStep = true;
        _world.RunFixedUpdate();
        _modules.ForEach([](EngineModule& module) { module.FixedStep(); });
        _clock.inFixedStep = false;
    }
}

int Engine::Tick(double dt) {
    // A frame within a ten-thousandth of a step of a whole count of steps runs that count, so frame times
    // that add up to whole steps (1/144 s twelve times is five steps) never lose one to rounding.
    constexpr double step = StepTime;
    constexpr double tolerance = step * 1e-4;
    // The clamp holds a long stall to about 20 steps and stops a negative time from taking any
    // away.
    _unsteppedTime += std::clamp(dt, 0.0, static_cast<double>(MaxFrameTime));
    int steps = 0;
    while (_unsteppedTime + tolerance >= step) {
        _unsteppedTime -= step;
        ++steps;
    }
    // The tolerance can let the last subtraction land slightly below zero.
    _unsteppedTime = std::max(_unsteppedTime, 0.0);
    const Use use(*this);
    Advance(steps, dt);
    return steps;
}

void Engine::Advance(int steps, double frameTime) {
    const Use use(*this);
    ++_clock.displayedFrames;
    _clock.frameTime = static_cast<float>(frameTime);
    if (steps <= 0) {
        Draw();
        return;
    }
    for (int i = 0; i < steps; ++i) {
        Step(i == steps - 1);
    }
}

void Engine::Draw() {
    _modules.ForEach([](EngineModule& module) { module.Render(); });
}

void Engine::Step(bool draw) {
    AdvanceClocks(StepTime);
    _input.BeginFrame(_clock.frameCount);
    RunFixedSteps();

    _world.RunStarts();
    _world.RunUpdate();
    _routines.ResumeAfterUpdate(_clock);
    _publisherSdk.Update(_clock);
    _modules.ForEach([](EngineModule& module) { module.Update(); });

    _world.RunLateUpdate();
    _modules.ForEach([](EngineModule& module) { module.LateUpdate(); });

    _scenes.Advance(_clock.frameCount);
    if (draw) {
        Draw();
    }
    _routines.ResumeAtEndOfFrame(_clock);
    // Destruction waits until here, so objects marked during the step last through its updates,
    // drawing and end-of-frame routines.
    _world.FlushDestroyed();
    _scenes.ReleaseUnloaded();
    _modules.ForEach([](EngineModule& module) { module.AfterStep(); });
}

} // namespace clawline::engine
