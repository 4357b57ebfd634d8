#pragma once
// One engine per run: the clocks, the objects and scenes, routines, input, resources and preferences, ticked
// one frame at a time. The app or a test creates it; game code reaches it through Engine::Current(). Engines
// in one process run side by side: each frame makes its own engine the current one. It sits
// above the modules it gathers: each is handed its part (the world hands its objects the clock, the input,
// the routines and the modules; Time, Resources and World::Current() answer for the engine that runs).
//
// The game advances in simulation steps of 1/60 s, whatever the display's rate: a displayed frame (Tick) runs
// as many whole steps as its time covers and then draws, so a 30 Hz phone and a 144 Hz desktop play the same
// game as the headless harness. One step:
//  1. clocks advance        2. input reported before it   3. physics steps of 0.02 s game time
//  4. Update, routines, publisher SDK, modules' update (tweens)   5. LateUpdate, modules' late update
//  6. scene operations      7. render (after a frame's last step)  8. end-of-frame routines
//  9. destroyed objects go
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/EngineModule.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/HapticsDevice.hpp"
#include "engine/platform/PublisherSdk.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clawline::engine {

struct EngineConfig {
    std::string preferencesPath = ":memory:";
    glm::ivec2 screenSize{720, 1280};
    // The publisher SDK stand-in: its start-up delay, outbox file and consent answers.
    PublisherSdkSettings publisherSdk;
    // Make the sound and vibration back ends; left empty, the engine records calls instead (headless, tests).
    std::function<std::unique_ptr<AudioDevice>(const Clock&)> makeAudio;
    std::function<std::unique_ptr<HapticsDevice>(const Clock&)> makeHaptics;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run (the one last made, or the one whose frame runs); throws
    // InvalidOperationException when none exists.
    static Engine& Current();
    static bool Exists() noexcept;

    // Makes an engine the one that Current, World::Current, Time, Resources and the preference store answer
    // for while it lasts, then the one before. Tick and Advance hold one for their frame; a caller that
    // works on one of several engines between frames holds one too.
    class Use {
    public:
        explicit Use(Engine& engine) noexcept;
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Engine* _previous;
    };

    // Runs a displayed frame of `dt` seconds (clamped to a third of a second): the whole simulation steps its
    // time covers, with what is left over carried to the next frame, then draws. Returns the steps run.
    int Tick(double dt);
    // Runs `steps` simulation steps and then draws (with none, only draws): a frame of `frameTime` seconds
    // whose steps the caller counts itself, as the headless harness does at its frame rate.
    void Advance(int steps, double frameTime);

    // Adds a module; modules run in the order added.
    template <typename T>
    T& AddModule(std::unique_ptr<T> module) {
        return _modules.Add(std::move(module));
    }
    template <typename T>
    T* FindModule() const {
        return _modules.Find<T>();
    }

    Clock& GetClock() noexcept { return _clock; }
    World& GetWorld() noexcept { return _world; }
    SceneManager& Scenes() noexcept { return _scenes; }
    RoutineScheduler& Routines() noexcept { return _routines; }
    ResourceStore& Resources() noexcept { return _resources; }
    PreferenceStore& Preferences() noexcept { return *_preferences; }
    Input& GetInput() noexcept { return _input; }
    PublisherSdk& GetPublisherSdk() noexcept { return _publisherSdk; }
    // The sound back end: players and the mixer.
    AudioDevice& Audio() noexcept { return *_audio; }
    // The vibration back end.
    HapticsDevice& Haptics() noexcept { return *_haptics; }

    // Asks the run to end after this frame (the game's quit).
    void RequestQuit() noexcept { _quitRequested = true; }
    bool QuitRequested() const noexcept { return _quitRequested; }

    static constexpr float MaxFrameTime = 1.f / 3.f;
    // The simulation step: every rule of play advances by whole steps of it.
    static constexpr float StepTime = 1.f / 60.f;
    static constexpr int StepsPerSecond = 60;

private:
    static void MakeCurrent(Engine* engine) noexcept;
    void AdvanceClocks(float dt);
    void RunFixedSteps();
    void Step(bool draw);
    void Draw();

    Clock _clock;
    std::unique_ptr<PreferenceStore> _preferences;
    // Before the world, so that players held by components go before their device.
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<HapticsDevice> _haptics;
    World _world;
    SceneManager _scenes;
    RoutineScheduler _routines;
    ResourceStore _resources;
    Input _input;
    PublisherSdk _publisherSdk;
    EngineModules _modules;
    bool _quitRequested = false;
    double _unsteppedTime = 0.0; // display time not yet covered by a whole step
};

} // namespace clawline::engine
