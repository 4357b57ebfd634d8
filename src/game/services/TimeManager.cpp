/*
 * Drives the engine's time scale; StopTime leaves the remembered scale untouched, and a nonzero
 * SetTimeScale during a stop applies at once.
 */
#include "game/services/TimeManager.hpp"

#include "engine/time/Time.hpp"

namespace clawline::game {

void TimeManager::StopTime() {
    engine::Time::SetTimeScale(0.f);
}
void TimeManager::StartTime() {
    engine::Time::SetTimeScale(_currentTimeScale);
}

void TimeManager::SetTimeScale(float timeScale) {
    _currentTimeScale = timeScale;
    engine::Time::SetTimeScale(timeScale);
}

} // namespace clawline::game
