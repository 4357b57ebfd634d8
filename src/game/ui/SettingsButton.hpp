#pragma once
// The settings corner: pressing the gear drops the settings menu down from under it (and turns the gear);
// pressing again folds it away.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace clawline::game {

class SettingsButton final : public engine::Component {
public:
    static constexpr float ToggleTime = 0.25f;

    SettingsButton(engine::Transform* iconTransform, engine::RectTransform* selfTransform,
                   engine::RectTransform* settingsMenu);

    // Opens or closes the menu from wherever it stands.
    void ToggleMenu(bool isOpened);
    bool IsOpen() const noexcept { return _isOpen; }
    // Stops both animations.
    void OnShutdown();

protected:
    void Awake() override;
    void OnDestroy() override { OnShutdown(); }

private:
    void OnPointerDown();
    void PlayIconRotateTween(bool isOpened);
    void PlaySettingsMenuToggleSequence(bool isOpened);

    engine::Ref<engine::Transform> _iconTransform;
    engine::Ref<engine::RectTransform> _selfTransform;
    engine::Ref<engine::RectTransform> _settingsMenu;
    engine::TweenHandle _iconRotateTween;
    engine::TweenHandle _settingsMenuToggleSequence;
    bool _isOpen = false;
    float _selfButtonHeight = 0.f;
    engine::Subscription _pointerDown;
};

} // namespace clawline::game
