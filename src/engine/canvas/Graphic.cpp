/*
 * Looks up the rect and the group alpha on demand; a colour alpha of 0.8 under a group at 0.5 is
 * drawn at 0.4.
 */
#include "engine/canvas/Graphic.hpp"

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::engine {

RectTransform* Graphic::GetRectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

glm::vec4 Graphic::ColorInHierarchy() const {
    glm::vec4 color = _color;
    color.a *= CanvasGroup::AlphaInHierarchy(gameObject());
    return color;
}

} // namespace clawline::engine
