/*
 * Finds the UI nodes under one or many screen points by walking each root canvas's tree. Points
 * travel as bits of a 64-bit mask, so a single walk answers for all of them. RaycastAll and
 * Covered pack their request into a Walk, WalkCanvases starts Visit at each root, and Visit
 * recurses, handing down rect, matrix, blocking state and the points still let through. Results go
 * straight into the caller's list and bits.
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

// The points of `reach` that a mask on the node lets through to its children.
std::uint64_t ChildrenReach(const GameObject& object, const Rectangle& rect, const glm::mat4& toWorld,
                            std::span<const glm::vec2> points, std::uint64_t reach) {
    const bool mask = HasEnabled<Mask>(object);
    const bool inverse = HasEnabled<InverseMask>(object);
    if (!mask && !inverse) {
        return reach;
    }
    // With both components enabled no point gets through: the mask drops those outside the rect,
    // the inverse mask those inside. Under a plain mask holding only point 2, reach 5 (points 0
    // and 2) becomes 4.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if ((reach & bit) == 0) {
            continue;
        }
        if ((mask && !RectTransform::Contains(rect, toWorld, points[i])) ||
            (inverse && RectTransform::Contains(rect, toWorld, points[i]))) {
            reach &= ~bit;
        }
    }
    return reach;
}

} // namespace

void UiRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<UiHit>& out, std::uint32_t layerMask) {
    out.clear();
    std::uint64_t covered = 0;
    WalkCanvases({std::span<const glm::vec2>(&screenPoint, 1), layerMask, nullptr, &out, &covered});
}

std::uint64_t UiRaycaster::Covered(std::span<const glm::vec2> points, std::uint32_t layerMask) {
    std::uint64_t covered = 0;
    WalkCanvases(
        {points.first(std::min(points.size(), MostPointsCovered)), layerMask, nullptr, nullptr, &covered});
    return covered;
}

void UiRaycaster::WalkCanvases(const Walk& walk) {
    // One bit per point: 3 points give 7, and none gives 0, which skips the loop below. 64 points
    // need their own case because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t all = walk.points.size() >= MostPointsCovered
                                  ? ~std::uint64_t{0}
                                  : (std::uint64_t{1} << walk.points.size()) - 1;
    Canvas::RootCanvasesInDrawOrder(_canvases);
    for (auto it = _canvases.rbegin(); it != _canvases.rend() && all != 0; ++it) {
        Transform& root = (*it)->transform();
        const RectTransform* rect = (*it)->gameObject().GetComponent<RectTransform>();
        const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
        // The parent's layout has to reach its Transform before the matrix above the root is read
        // below.
        if (parent) {
            parent->SyncTransform();
        }
        const Transform* above = root.Parent();
        Walk canvasWalk = walk;
        canvasWalk.canvas = *it;
        Visit(root, true, canvasWalk,
              {parent ? parent->Rect() : Rectangle{}, above ? above->LocalToWorldMatrix() : glm::mat4(1.f)},
              all);
    }
}

void UiRaycaster::Visit(Transform& node, bool blocks, const Walk& walk, const Above& above,
                        std::uint64_t reach) {
    GameObject& object = node.gameObject();
    if (!object.ActiveSelf() || object.IsDestroyPending()) {
        return;
    }
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // A group that doesn't block turns blocking off for its subtree; one further down turns it
        // on again only if it blocks and ignores parent groups.
        blocks = group->BlocksRaycasts() && (blocks || group->IgnoreParentGroups());
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Laid out before its world matrix is read: the layout writes the Transform.
    const Rectangle own = rect ? rect->SyncUnder(above.rect) : Rectangle{};
    const Above here{own, above.toWorld * node.LocalMatrix()};
    const std::uint64_t childReach =
        rect ? ChildrenReach(object, own, here.toWorld, walk.points, reach) : reach;
    // Children come before their parent and the last sibling first, the reverse of drawing, so
    // hits land in the list top first without sorting.
    if (childReach != 0) {
        const std::vector<Transform*>& children = node.Children();
        for (std::size_t i = children.size(); i-- > 0;) {
            Visit(*children[i], blocks, walk, here, childReach);
        }
    }
    // Tested after the recursion, since failing here rules out this node only, not its children.
    if (!blocks || !rect || (walk.layerMask & (1u << object.Layer())) == 0) {
        return;
    }
    Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->Enabled() || !graphic->RaycastTarget()) {
        return;
    }
    for (std::size_t i = 0; i < walk.points.size(); ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        // Uses `reach`, not `childReach`: a node's own mask limits its children but not its own
        // graphic.
        if ((reach & bit) != 0 && RectTransform::Contains(own, here.toWorld, walk.points[i])) {
            *walk.covered |= bit;
            if (walk.out) {
                walk.out->push_back({&object, graphic, walk.canvas});
            }
        }
    }
}

} // namespace clawline::engine
