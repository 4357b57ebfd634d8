#pragma once
// A pressable UI element. The event system raises PointerDown when a pointer goes down on it, PointerUp when
// that pointer lifts, and Clicked when it lifts over the same button. Only an interactable button (and one no
// canvas group above has locked) takes presses and clicks.
#include "engine/canvas/Graphic.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Component.hpp"

namespace clawline::engine {

class Button final : public Component {
public:
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }
    // True when the button is live, interactable, and every canvas group above lets it be used.
    bool IsInteractable() const;

    // The graphic that shows the button's state (tinted by the renderer when pressed or locked).
    Graphic* TargetGraphic() const noexcept { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) noexcept { _targetGraphic = graphic; }

    Event<> Clicked;
    Event<const Pointer&> PointerDown;
    Event<const Pointer&> PointerUp;

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
};

} // namespace clawline::engine
