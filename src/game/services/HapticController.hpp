#pragma once
// The game system that plays vibration feedback through the engine's preset patterns, behind the switch
// the player toggles in the settings (saved under "tarq_haptic_enabled"). Pulses are paced (HapticPacer): a
// burst of events in one moment is felt once, as its strongest.
#include "engine/platform/HapticPacer.hpp"
#include "engine/platform/HapticsDevice.hpp"
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class HapticController final : public GameSystemBase<HapticController> {
public:
    // The switch; setting it here does not save it.
    bool HapticEnabled() const noexcept { return _hapticEnabled; }
    void SetHapticEnabled(bool enabled) noexcept { _hapticEnabled = enabled; }

    // Sets the switch and saves it.
    void ToggleHaptic(bool isEnabled);
    // Continuous vibration is not offered; this does nothing.
    void ToggleContinuousHaptic(bool /*isEnabled*/) {}

    // Plays the light impact (toys caught, toy inserted, toy into a box, button pressed).
    void PlayLightHaptic() { Play(engine::HapticPreset::LightImpact); }
    // Plays the medium impact (a match, or the claw hits something it cannot catch).
    void PlayMediumHaptic() { Play(engine::HapticPreset::MediumImpact); }
    // Plays the rising combo pattern (a match that continues a combo).
    void PlayComboHaptic() { Play(engine::HapticPreset::Combo); }
    // Plays the heavy impact.
    void PlayHardHaptic() { Play(engine::HapticPreset::HeavyImpact); }
    // Plays the failure pattern (a level lost).
    void PlayFailHaptic() { Play(engine::HapticPreset::Failure); }
    // Plays the success pattern (a level won).
    void PlaySuccessHaptic() { Play(engine::HapticPreset::Success); }

protected:
    void OnInitialize() override;
    void OnShutdown() override {}
    // Plays a pulse that waited for its turn.
    void OnUpdate() override;

private:
    void Play(engine::HapticPreset preset);

    bool _hapticEnabled = true;
    engine::HapticPacer _pacer;
};

} // namespace clawline::game
