#include "engine/canvas/UiRaycaster.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Graphic.hpp"
#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::engine {
namespace {

template <typename T>
bool HasEnabled(const GameObject& object) {
    const T* component = object.GetComponent<T>();
    return component && component->Enabled();
}

// False when a mask on the node keeps the point off its children.
bool ChildrenReachable(const GameObject& object, const Rectangle& rect, const glm::mat4& toWorld,
                       glm::vec2 point) {
    if (HasEnabled<Mask>(object) && !RectTransform::Contains(rect, toWorld, point)) {
        return false;
    }
    return !(HasEnabled<InverseMask>(object) && RectTransform::Contains(rect, toWorld, point));
}

} // namespace

void UiRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<UiHit>& out, std::uint32_t layerMask) {
    out.clear();
    Canvas::RootCanvasesInDrawOrder(_canvases);
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Transform& root = (*it)->transform();
        const RectTransform* rect = (*it)->gameObject().GetComponent<RectTransform>();
        const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
        if (parent) {
            parent->SyncTransform();
        }
        const Transform* above = root.Parent();
        Visit(root, true, Walk{screenPoint, layerMask, *it, &out},
              {parent ? parent->Rect() : Rectangle{}, above ? above->LocalToWorldMatrix() : glm::mat4(1.f)});
    }
}

void UiRaycaster::Visit(Transform& node, bool blocks, const Walk& walk, const Above& above) {
    GameObject& object = node.gameObject();
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        blocks = group->BlocksRaycasts() && (blocks || group->IgnoreParentGroups());
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Laid out before its world matrix is read: the layout writes the Transform.
    const Rectangle own = rect ? rect->SyncUnder(above.rect) : Rectangle{};
    const Above here{own, above.toWorld * node.LocalMatrix()};
    if (!rect || ChildrenReachable(object, own, here.toWorld, walk.point)) {
        const std::vector<Transform*>& children = node.Children();
        for (std::size_t i = children.size(); i-- > 0;) {
            Visit(*children[i], blocks, walk, here);
        }
    }
    if (!blocks || !rect || (walk.layerMask & (1u << object.Layer())) == 0) {
        return;
    }
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->Enabled() && graphic->RaycastTarget() &&
        RectTransform::Contains(own, here.toWorld, walk.point)) {
        walk.out->push_back({&object, graphic, walk.canvas});
    }
}

} // namespace clawline::engine
