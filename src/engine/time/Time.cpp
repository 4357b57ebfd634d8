/*
 * Answers the static time queries out of one Clock that the running engine lends through UseClock.
 * Readers and setters go through CurrentClock and copy nothing, so they see whatever the engine
 * last wrote, and asking outside a run throws.
 */
#include "engine/time/Time.hpp"

#include "engine/core/Errors.hpp"

namespace clawline::engine {
namespace {
// Borrowed, not owned: it must be set back to null before the Clock is destroyed, or later queries
// would follow a dangling pointer.
Clock* current = nullptr;
} // namespace

Clock& Time::CurrentClock() {
    if (!current) {
        throw InvalidOperationException("No engine is running");
    }
    return *current;
}

void Time::UseClock(Clock* clock) noexcept {
    current = clock;
}

float Time::DeltaTime() {
    const Clock& clock = CurrentClock();
    // During a fixed step this gives 0.02 even if the frame itself took 0.016.
    return clock.inFixedStep ? FixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return CurrentClock().unscaledDeltaTime;
}
double Time::GameTime() {
    return CurrentClock().time;
}
double Time::UnscaledTime() {
    return CurrentClock().unscaledTime;
}
double Time::RealTime() {
    return CurrentClock().realTime;
}
float Time::TimeScale() {
    return CurrentClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0, so -0.5 stops game time instead of running it backwards.
    CurrentClock().timeScale = scale < 0.f ? 0.f : scale;
}
int Time::TargetFrameRate() {
    return CurrentClock().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    CurrentClock().targetFrameRate = framesPerSecond;
}
std::uint64_t Time::FrameCount() {
    return CurrentClock().frameCount;
}

} // namespace clawline::engine
