/*
 * Ties a button's pointer events to sound and haptics, subscribing once in Awake and keeping the
 * subscriptions as members.
 */
#include "game/ui/ButtonAddOn.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/services/HapticController.hpp"
#include "game/services/ScreenSound.hpp"

namespace clawline::game {

void ButtonAddOn::Awake() {
    // The button carries the pointer events; a feedback without one has nothing to follow.
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    // Adding the missing button here means the subscriptions below can rely on one.
    if (!button) {
        button = &gameObject().AddComponent<engine::Button>();
    }
    _button = button;
    _pointerDown = button->PointerDown.Subscribe([this](const engine::Pointer&) { OnPointerDown(); });
    _pointerUp = button->PointerUp.Subscribe([this](const engine::Pointer&) { OnPointerUp(); });
}

void ButtonAddOn::OnPointerDown() {
    PlayScreenSound(&SoundConfiguration::ButtonDownSound);
    // The pulse is optional: without a haptic controller the press still plays its sound.
    if (HapticController* haptics = HapticController::Instance()) {
        haptics->PlayLightHaptic();
    }
}

void ButtonAddOn::OnPointerUp() {
    PlayScreenSound(&SoundConfiguration::ButtonUpSound);
}

} // namespace clawline::game
