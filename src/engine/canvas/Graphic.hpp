#pragma once
// Something drawn on a canvas: a colour, and whether pointers can hit it. Images and labels are graphics;
// the event system only finds objects through their graphics.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 Color() const noexcept { return _color; }
    void SetColor(glm::vec4 color) noexcept { _color = color; }
    // Whether a pointer over the graphic hits it (and stops at it).
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool target) noexcept { _raycastTarget = target; }

    // The rect transform of the object, or null when it has none.
    RectTransform* GetRectTransform() const;
    // The colour as drawn: its alpha multiplied by the canvas groups above.
    glm::vec4 ColorInHierarchy() const;

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1.f};
    bool _raycastTarget = true;
};

} // namespace clawline::engine
