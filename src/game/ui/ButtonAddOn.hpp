#pragma once
// Press feedback of a button: the down sound and a light haptic pulse when pressed, the up sound on release.
#include "engine/canvas/Button.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

namespace clawline::game {

class ButtonAddOn final : public engine::Component {
public:
    // Plays the down sound once and a light haptic pulse.
    void OnPointerDown();
    // Plays the up sound once.
    void OnPointerUp();
    // The button the feedback belongs to (the object's own).
    engine::Button* SelfButton() const noexcept { return _button.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Subscription _pointerDown, _pointerUp;
};

} // namespace clawline::game
