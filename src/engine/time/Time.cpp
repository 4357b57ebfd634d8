#include "engine/time/Time.hpp"

#include "engine/core/Engine.hpp"

namespace clawline::engine {
namespace {
Clock& TheClock() {
    return Engine::Current().GetClock();
}
} // namespace

float Time::DeltaTime() {
    const Clock& clock = TheClock();
    return clock.inFixedStep ? FixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return TheClock().unscaledDeltaTime;
}
double Time::GameTime() {
    return TheClock().time;
}
double Time::UnscaledTime() {
    return TheClock().unscaledTime;
}
double Time::RealTime() {
    return TheClock().realTime;
}
float Time::TimeScale() {
    return TheClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    TheClock().timeScale = scale < 0.f ? 0.f : scale;
}
int Time::TargetFrameRate() {
    return TheClock().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    TheClock().targetFrameRate = framesPerSecond;
}
std::uint64_t Time::FrameCount() {
    return TheClock().frameCount;
}

} // namespace clawline::engine
