/*
 * Follows at most one pointer from its press inside the viewport until it lifts, adding up its
 * vertical travel in canvas units. Once the sum passes the threshold, the pointer's movement
 * scrolls the route and the button group stops being interactable. The group comes back in the
 * update after the drag ends, or at once when the component is disabled.
 */
#include "game/screens/RouteDragScroller.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"

#include <cmath>

namespace clawline::game {

RouteDragScroller::RouteDragScroller(engine::ScrollRect* scrollRect, engine::CanvasGroup* buttons)
    : _scrollRect(scrollRect), _buttons(buttons) {}

float RouteDragScroller::UnitsPerPixel() const {
    const float scale = transform().LossyScale().y;
    // At a scale of 2 pixels per unit, a 10 pixel move counts as 5 units. A scale of zero or less
    // falls back to 1, which avoids a division by zero.
    return scale > 0.f ? 1.f / scale : 1.f;
}

void RouteDragScroller::Update() {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (_unlockNextFrame) {
        // The lift that ended a drag has been seen by the buttons; they take clicks again.
        _unlockNextFrame = false;
        if (engine::CanvasGroup* buttons = _buttons.Get()) {
            buttons->SetInteractable(true);
        }
    }
    // Checked only after the unlock above, so the buttons still come back when the scroll rect is
    // gone.
    if (!scroll) {
        return;
    }
    const engine::Input& input = engine::Engine::Current().GetInput();
    if (!_pointerId) {
        engine::RectTransform* view = scroll->Viewport();
        for (const engine::Pointer& pointer : input.Pointers()) {
            if (pointer.wentDown && view && view->ContainsScreenPoint(pointer.position)) {
                _pointerId = pointer.id;
                _travelled = 0.f;
                break;
            }
        }
        return;
    }
    const engine::Pointer* pointer = input.Find(*_pointerId);
    // A pointer that disappears from the input without a lift ends the drag in the same way as a
    // lift.
    if (!pointer) {
        Release();
        return;
    }
    const float deltaUnits = pointer->delta.y * UnitsPerPixel();
    // Distances add up regardless of direction: 15 units up and then 10 down make 25 and start a
    // drag, though the net move is only 5.
    _travelled += std::abs(deltaUnits);
    if (!_dragging && _travelled > DragThreshold) {
        _dragging = true;
        if (engine::CanvasGroup* buttons = _buttons.Get()) {
            buttons->SetInteractable(false);
        }
    }
    if (_dragging) {
        scroll->ScrollBy({0.f, deltaUnits});
    }
    if (pointer->wentUp) {
        Release();
    }
}

void RouteDragScroller::Release() {
    _pointerId.reset();
    if (_dragging) {
        _dragging = false;
        _unlockNextFrame = true;
    }
}

void RouteDragScroller::OnDisable() {
    _pointerId.reset();
    _dragging = false;
    _unlockNextFrame = false;
    if (engine::CanvasGroup* buttons = _buttons.Get()) {
        buttons->SetInteractable(true);
    }
}

} // namespace clawline::game
