#pragma once
// An on/off button of the settings menu: it shows the on icon or the off icon for the setting it flips.
// The state is read when the button is shown and after each click.
#include "engine/canvas/Button.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::game {

class TogglerButtonBase : public engine::Component {
public:
    TogglerButtonBase(engine::Button* selfButton, engine::GameObject* enabledIcon,
                      engine::GameObject* disabledIcon)
        : _selfButton(selfButton), _enabledIcon(enabledIcon), _disabledIcon(disabledIcon) {}

    // Shows the on icon exactly when the setting is on.
    void UpdateButtonStatus();

protected:
    virtual bool IsEnabled() const = 0;
    virtual void DoOnClick() = 0;

    void Awake() override;
    void OnEnable() override { UpdateButtonStatus(); }

private:
    void OnClicked();

    engine::Ref<engine::Button> _selfButton;
    engine::Ref<engine::GameObject> _enabledIcon;
    engine::Ref<engine::GameObject> _disabledIcon;
    engine::Subscription _clicked;
};

// Sound effects on and off.
class ToggleSoundEffectsButton final : public TogglerButtonBase {
public:
    using TogglerButtonBase::TogglerButtonBase;

protected:
    bool IsEnabled() const override;
    void DoOnClick() override;
};

// Vibration on and off.
class ToggleVibrationEffectsButton final : public TogglerButtonBase {
public:
    using TogglerButtonBase::TogglerButtonBase;

protected:
    bool IsEnabled() const override;
    void DoOnClick() override;
};

} // namespace clawline::game
