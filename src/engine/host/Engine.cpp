/*
 * Builds the parts of a run, publishes them through process-wide pointers, and drives them frame
 * by frame. Tick moves the clocks first, then runs fixed steps, updates, scene operations and
 * rendering, and removes destroyed objects last. The world and the modules take turns in each
 * phase, with the world's objects going first.
 */
#include "engine/host/Engine.hpp"

#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/core/Errors.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/platform/RecordingHapticsDevice.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {
Engine* current = nullptr;
std::uint64_t runsMade = 0;
} // namespace

// The input, routines and modules are declared after the world, so they are not yet constructed
// when it is handed references to them; its constructor must not use them.
Engine::Engine(const EngineConfig& config)
    : _preferences(std::make_unique<PreferenceStore>(config.preferencesPath)),
      _audio(config.makeAudio ? config.makeAudio(_clock) : std::make_unique<RecordingAudioDevice>(&_clock)),
      _haptics(config.makeHaptics ? config.makeHaptics(_clock)
                                  : std::make_unique<RecordingHapticsDevice>(&_clock)),
      _world({_clock, _input, _routines, _modules}), _scenes(_world), _publisherSdk(config.publisherSdk),
      _runNumber(++runsMade) {
    // Checked before any process-wide pointer is changed, so a refused second engine leaves the
    // running one in place.
    if (current) {
        throw InvalidOperationException("Only one engine may run at a time");
    }
    current = this;
    Time::UseClock(&_clock);
    Resources::UseStore(&_resources);
    World::UseCurrent(&_world);
    PreferenceStore::SetCurrent(_preferences.get());
    _input.SetScreenSize(config.screenSize);
    AddModule(std::make_unique<TweenManager>());
    AddModule(std::make_unique<PhysicsModule>());
}

Engine::~Engine() {
    // Objects go first, while the modules, clock, resources and current world can still be reached
    // from their clean-up.
    _world.DestroyAll();
    _scenes.ReleaseUnloaded();
    _modules.Clear();
    World::UseCurrent(nullptr);
    Resources::UseStore(nullptr);
    Time::UseClock(nullptr);
    current = nullptr;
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
    // A 2 s stall counts as a third of a second, which bounds the fixed steps that follow; a
    // negative dt counts as 0.
    dt = std::clamp(dt, 0.f, MaxFrameTime);
    ++_clock.frameCount;
    _clock.unscaledDeltaTime = dt;
    // Only game time is scaled: at a time scale of 0 it stands still while the unscaled and real
    // times go on.
    _clock.deltaTime = dt * _clock.timeScale;
    _clock.unscaledTime += dt;
    _clock.realTime += dt;
    _clock.time += _clock.deltaTime;
}

void Engine::RunFixedSteps() {
    _clock.fixedAccumulator += _clock.deltaTime;
    _world.RunStarts();
    // The remainder carries over to the next frame. With steps of 0.02 s, an accumulated 0.05 s
    // runs two steps and keeps 0.01; a short frame may run none.
    while (_clock.fixedAccumulator >= Time::FixedDeltaTime) {
        _clock.fixedAccumulator -= Time::FixedDeltaTime;
        _clock.inFixedStep = true;
        // Objects go before the modules, so physics steps with what they set in this same step.
        _world.RunFixedUpdate();
        _modules.ForEach([](EngineModule& module) { module.FixedStep(); });
        _clock.inFixedStep = false;
    }
}

void Engine::Tick(float dt) {
    AdvanceClocks(dt);
    _input.BeginFrame();
    RunFixedSteps();

    // Runs again so that objects made during the fixed steps can start before this frame's Update.
    _world.RunStarts();
    _world.RunUpdate();
    _routines.ResumeAfterUpdate(_clock);
    _publisherSdk.Update(_clock);
    _modules.ForEach([](EngineModule& module) { module.Update(); });

    _world.RunLateUpdate();
    _modules.ForEach([](EngineModule& module) { module.LateUpdate(); });

    // Scene operations come before Render, so their result is what this frame draws.
    _scenes.Advance(_clock.frameCount);
    _modules.ForEach([](EngineModule& module) { module.Render(); });
    _routines.ResumeAtEndOfFrame(_clock);
    // Destroyed objects stay until the end-of-frame routines have run, and go before unloaded
    // scenes are released.
    _world.FlushDestroyed();
    _scenes.ReleaseUnloaded();
}

} // namespace clawline::engine
