/*
 * Combines the button's own flag and live state with the canvas groups above it, afresh on each
 * call.
 */
#include "engine/canvas/Button.hpp"

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::engine {

bool Button::IsInteractable() const {
    return _interactable && !IsDestroyPending() && IsActiveAndEnabled() &&
           CanvasGroup::InteractableInHierarchy(gameObject());
}

} // namespace clawline::engine
