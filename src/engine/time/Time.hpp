#pragma once
// The clocks of one run. Game time follows the time scale; unscaled and real time do not. Real time is the
// sum of the simulation steps run, so a headless run is the same on every machine.
#include <cstdint>

namespace clawline::engine {

struct Clock;

class Time {
public:
    // Seconds of game time of this step (the physics step inside FixedUpdate).
    static float DeltaTime();
    // Seconds of this step, ignoring the time scale.
    static float UnscaledDeltaTime();
    // Game time since start.
    static double GameTime();
    // Time since start, ignoring the time scale.
    static double UnscaledTime();
    // Real time since start (the engine's real-time clock).
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static std::uint64_t FrameCount();
    static constexpr float FixedDeltaTime = 0.02f;

    // The clock of the running engine; throws InvalidOperationException when no engine runs.
    static Clock& CurrentClock();
    // The engine hands its clock over for its lifetime, and null when it ends.
    static void UseClock(Clock* clock) noexcept;
};

// The state behind Time, owned by the engine.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realTime = 0.0;
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    int targetFrameRate = -1;
    std::uint64_t frameCount = 0; // simulation steps run
    double fixedAccumulator = 0.0;
    // The display's side: frames drawn and the unscaled seconds the last one took (steps run at 1/60 s).
    std::uint64_t displayedFrames = 0;
    float frameTime = 0.f;
    bool inFixedStep = false;
};

} // namespace clawline::engine
