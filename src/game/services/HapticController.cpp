/*
 * Gates haptic presets by the player's switch and passes them through a pacer. Play sends what the
 * pacer releases at once, and OnUpdate sends what falls due later; both use the real-time clock,
 * so their times are comparable.
 */
#include "game/services/HapticController.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"

namespace clawline::game {

void HapticController::OnInitialize() {
    _hapticEnabled =
        TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::HapticEnabledKey, true);
}

void HapticController::ToggleHaptic(bool isEnabled) {
    _hapticEnabled = isEnabled;
    TarqPlayerDataManager::SetBooleanPlayerPref(TarqPlayerDataManager::HapticEnabledKey, isEnabled);
}

void HapticController::Play(engine::HapticPreset preset) {
    if (!_hapticEnabled) {
        return;
    }
    if (const auto now = _pacer.Offer(preset, engine::Time::RealTime())) {
        engine::Engine::Current().Haptics().Play(*now);
    }
}

void HapticController::OnUpdate() {
    // The switch is checked again here because it may have been turned off while the pulse waited.
    if (const auto due = _pacer.Due(engine::Time::RealTime()); due && _hapticEnabled) {
        engine::Engine::Current().Haptics().Play(*due);
    }
}

} // namespace clawline::game
