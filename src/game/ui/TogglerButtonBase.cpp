/*
 * Handles the click and the icons in the base class, while each subclass says how to read and flip
 * its setting. The icons follow the state read back from the service rather than a copy kept in
 * the button, so a change made elsewhere shows at the next refresh.
 */
#include "game/ui/TogglerButtonBase.hpp"

#include "game/services/HapticController.hpp"
#include "game/services/SoundManager.hpp"

namespace clawline::game {

void TogglerButtonBase::Awake() {
    if (engine::Button* button = _selfButton.Get()) {
        _clicked = button->Clicked.Subscribe([this] { OnClicked(); });
    }
}

void TogglerButtonBase::UpdateButtonStatus() {
    const bool enabled = IsEnabled();
    if (engine::GameObject* on = _enabledIcon.Get()) {
        on->SetActive(enabled);
    }
    if (engine::GameObject* off = _disabledIcon.Get()) {
        off->SetActive(!enabled);
    }
}

void TogglerButtonBase::OnClicked() {
    // Flips first, then refreshes; the other order would show the old state.
    DoOnClick();
    UpdateButtonStatus();
}

bool ToggleSoundEffectsButton::IsEnabled() const {
    const SoundManager* sound = SoundManager::Instance();
    // With no sound manager the setting reads as off, and a click changes nothing.
    return sound && sound->SoundsEffectsEnabled();
}

void ToggleSoundEffectsButton::DoOnClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->ToggleSoundEffects(!sound->SoundsEffectsEnabled());
    }
}

bool ToggleVibrationEffectsButton::IsEnabled() const {
    const HapticController* haptics = HapticController::Instance();
    // A missing haptic controller likewise reads as off.
    return haptics && haptics->HapticEnabled();
}

void ToggleVibrationEffectsButton::DoOnClick() {
    if (HapticController* haptics = HapticController::Instance()) {
        haptics->ToggleHaptic(!haptics->HapticEnabled());
    }
}

} // namespace clawline::game
