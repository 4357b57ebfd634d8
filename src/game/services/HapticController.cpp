/*
 * Plays a preset on the engine's haptics device only while the switch is on. Initialisation loads
 * the switch from the player's preferences with on as the default, and ToggleHaptic writes it back
 * under the same key.
 */
#include "game/services/HapticController.hpp"

#include "engine/host/Engine.hpp"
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
    if (_hapticEnabled) {
        engine::Engine::Current().Haptics().Play(preset);
    }
}

} // namespace clawline::game
