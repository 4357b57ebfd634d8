#pragma once
// The vibration back end that rumbles a game controller through SDL2. Each preset plays its pattern of pulses
// (PatternOf) on the first attached controller that can rumble; a new preset cuts one still playing. With no
// controller nothing happens, and the device says so in the log once. It starts SDL's game-controller
// subsystem itself; SDL counts such starts, so a window that started SDL already is no trouble.
#include "engine/platform/HapticsDevice.hpp"
#include "engine/time/Time.hpp"

#include <memory>
#include <string>

namespace clawline::engine {

class SdlHapticsDevice final : public HapticsDevice {
public:
    // Starts SDL's game-controller subsystem and opens the first controller that can rumble, if there is one.
    SdlHapticsDevice();
    // Stops the rumble, closes the controller and releases this device's start of the subsystem.
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    // Plays the preset's pulses on the controller (looking for one again when none is attached).
    void Play(HapticPreset preset) override;

    // The name of the controller that rumbles, or empty while there is none.
    std::string ControllerName() const;

private:
    struct Motor;
    std::unique_ptr<Motor> _motor;
};

// For EngineConfig::makeHaptics: controller rumble through SDL2.
std::unique_ptr<HapticsDevice> MakeSdlHaptics(const Clock& clock);

} // namespace clawline::engine
