#pragma once
// Pauses and resumes game time; resuming restores the last scale that was set.
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class TimeManager final : public GameSystemBase<TimeManager> {
public:
    void StopTime();
    void StartTime();
    void SetTimeScale(float timeScale);

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    float _currentTimeScale = 1.f;
};

} // namespace clawline::game
