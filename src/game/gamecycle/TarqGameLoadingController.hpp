#pragma once
// Waits at start-up until the platform has finished starting (the publisher SDK with its consent dialog)
// and says so once. Meanwhile a four-second timer gives the loading bar something to follow; when it runs
// out the wait simply goes on.
#include "engine/core/Event.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace clawline::game {

class TarqGameLoadingController {
public:
    static constexpr float SdkInitializationWaitTime = 4.f;

    virtual ~TarqGameLoadingController();
    TarqGameLoadingController(const TarqGameLoadingController&) = delete;
    TarqGameLoadingController& operator=(const TarqGameLoadingController&) = delete;

    // Raised once the platform has finished starting.
    engine::Event<> GameLoadingCompleted;
    // Raised on every step of the timer with its value, 0 to 1.
    engine::Event<float> InitializationPercentageUpdated;

    bool IsInitialized() const noexcept { return _isInitialized; }

    // Starts the timer, then the wait for the platform.
    void Initialize();
    // Stops the running timer; when enabled, starts it again from 0 (0 to 1 over four seconds).
    void ToggleInitializationTimer(bool isEnabled);
    // Starts waiting for the platform; each variant knows what to wait for.
    virtual void DoOnInitialization() = 0;
    // Stops the timer.
    void Shutdown();

protected:
    TarqGameLoadingController() = default;
    // Marks the loading complete, stops the timer and raises GameLoadingCompleted.
    void OnInitializationCompleted();

private:
    bool _isInitialized = false;
    engine::TweenHandle _sdkInitializationWaitCountdownTween;
};

} // namespace clawline::game
