/*
 * Collects hits by walking the object trees in reverse drawing order, so the list comes out top
 * first without any sorting. RaycastAll starts one walk per root canvas, and Visit recurses
 * through children before it tests the node itself. What groups above decided travels down as a
 * flag, while masks cut off whole subtrees.
 */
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
bool ChildrenReachable(const GameObject& object, const RectTransform* rect, glm::vec2 point) {
    if (!rect) {
        return true;
    }
    // A mask limits only what is below it; the node's own graphic is tested later against its own
    // rect.
    if (HasEnabled<Mask>(object) && !rect->ContainsScreenPoint(point)) {
        return false;
    }
    return !(HasEnabled<InverseMask>(object) && rect->ContainsScreenPoint(point));
}

} // namespace

void UiRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<UiHit>& out, std::uint32_t layerMask) {
    out.clear();
    Canvas::RootCanvasesInDrawOrder(_canvases);
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Visit((*it)->transform(), true, Walk{screenPoint, layerMask, *it, &out});
    }
}

void UiRaycaster::Visit(Transform& node, bool blocks, const Walk& walk) {
    GameObject& object = node.gameObject();
    // The node's own flag is enough below the root, since an inactive parent has already ended the
    // walk.
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Under a parent that does not block, a blocking group stays off unless it ignores parent
        // groups, which turns blocking on again for its subtree. That is why the walk goes on into
        // children even when blocks is false.
        blocks = group->BlocksRaycasts() && (blocks || group->IgnoreParentGroups());
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (ChildrenReachable(object, rect, walk.point)) {
        const std::vector<Transform*>& children = node.Children();
        for (std::size_t i = children.size(); i-- > 0;) {
            Visit(*children[i], blocks, walk);
        }
    }
    // The layer test comes after the children, so a node on another layer still lets its children
    // be hit. With the default mask of 32, layer 5 passes (32 & 32) and layer 0 does not (1 & 32).
    if (!blocks || !rect || (walk.layerMask & (1u << object.Layer())) == 0) {
        return;
    }
    Graphic* graphic = object.GetComponent<Graphic>();
    if (graphic && graphic->Enabled() && graphic->RaycastTarget() && rect->ContainsScreenPoint(walk.point)) {
        walk.out->push_back({&object, graphic, walk.canvas});
    }
}

} // namespace clawline::engine
