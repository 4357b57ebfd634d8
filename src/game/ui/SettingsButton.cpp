/*
 * Keeps one open flag and animates the gear and the menu towards it. Each press flips the flag
 * through ToggleMenu, which replaces both running animations, so a press halfway simply turns them
 * round.
 */
#include "game/ui/SettingsButton.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

namespace clawline::game {

SettingsButton::SettingsButton(engine::Transform* iconTransform, engine::RectTransform* selfTransform,
                               engine::RectTransform* settingsMenu)
    : _iconTransform(iconTransform), _selfTransform(selfTransform), _settingsMenu(settingsMenu) {}

void SettingsButton::Awake() {
    // Measured once and used as the menu's drop distance. Without the transform it stays 0, and
    // the menu only unfolds in place.
    if (const engine::RectTransform* self = _selfTransform.Get()) {
        _selfButtonHeight = self->Size().y;
    }
    // The menu answers the press itself, not the click: it feels immediate under the finger.
    if (engine::Button* button = gameObject().GetComponent<engine::Button>()) {
        _pointerDown = button->PointerDown.Subscribe([this](const engine::Pointer&) { OnPointerDown(); });
    }
}

void SettingsButton::OnPointerDown() {
    ToggleMenu(!_isOpen);
}

void SettingsButton::ToggleMenu(bool isOpened) {
    _isOpen = isOpened;
    PlayIconRotateTween(isOpened);
    PlaySettingsMenuToggleSequence(isOpened);
}

void SettingsButton::PlayIconRotateTween(bool isOpened) {
    // Killed without completing, the gear stays at its present angle and the new turn starts
    // there. The target is absolute, so interrupted turns add up to no error.
    _iconRotateTween.Kill(false);
    if (engine::Transform* icon = _iconTransform.Get()) {
        _iconRotateTween = engine::Tween::LocalRotate(*icon, {0.f, 0.f, isOpened ? -120.f : 0.f}, ToggleTime)
                               .SetEase(engine::Ease::Linear)
                               .Link(gameObject());
    }
}

void SettingsButton::PlaySettingsMenuToggleSequence(bool isOpened) {
    _settingsMenuToggleSequence.Kill(false);
    engine::RectTransform* menu = _settingsMenu.Get();
    if (!menu) {
        return;
    }
    // Move and stretch run side by side. With a button 80 high, opening takes the menu to y = -80
    // and scale 1, closing to 0 and 0.
    _settingsMenuToggleSequence =
        engine::Tweens::Sequence()
            .Link(gameObject())
            .Append(engine::Tween::AnchorPosY(*menu, isOpened ? -_selfButtonHeight : 0.f, ToggleTime))
            .Join(engine::Tween::ScaleY(menu->transform(), isOpened ? 1.f : 0.f, ToggleTime));
}

void SettingsButton::OnShutdown() {
    _iconRotateTween.Kill(false);
    _settingsMenuToggleSequence.Kill(false);
}

} // namespace clawline::game
