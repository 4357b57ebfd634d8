/*
 * Turns anchors, pivot, size delta and anchored position into the local x and y of a Transform,
 * and turns a Transform moved from outside back into an anchored position. Setters first adopt
 * such a move, then change their value, write the Transform and mark the branch, since a new size
 * or pivot also shifts the children. Marked branches wait in a list kept per world until
 * LayOutMarked, or the end of the last layout hold, lays them out from the top down. The point and
 * corner queries bring the ancestors up to date before they read the world matrix.
 */
#include "engine/canvas/RectTransform.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {

// A world's layout: the marked branches of its canvases (an object enters once until it is laid out, and
// leaves when it goes) and how many layout holds are open.
struct LayoutOfWorld {
    std::vector<RectTransform*> marked;
    int holdDepth = 0;
};

LayoutOfWorld& LayoutOf(const GameObject& object) {
    return object.GetWorld().Context<LayoutOfWorld>();
}

LayoutOfWorld& RunningLayout() {
    return World::Current().Context<LayoutOfWorld>();
}

} // namespace

RectTransform::LayoutHold::LayoutHold() {
    ++RunningLayout().holdDepth;
}

RectTransform::LayoutHold::~LayoutHold() {
    // Holds nest through the shared depth, so an inner hold that ends leaves the layout to the
    // outermost one.
    if (--RunningLayout().holdDepth == 0) {
        LayOutHeld();
    }
}

bool RectTransform::UnderMarkedBranch() const {
    for (const RectTransform* at = ParentRect(); at; at = at->ParentRect()) {
        if (at->_layoutDirty) {
            return true;
        }
    }
    return false;
}

void RectTransform::LayOutHeld() {
    std::vector<RectTransform*>& marked = RunningLayout().marked;
    // A marked branch inside another is laid out with it; a hidden one waits until it is shown.
    for (RectTransform* rect : marked) {
        // The order of the list doesn't matter: a child met before its marked ancestor is skipped
        // here, and one met after it has already had its flag cleared by LayOutBelow.
        if (rect->_layoutDirty && !rect->IsDestroyPending() && rect->gameObject().ActiveInHierarchy() &&
            !rect->UnderMarkedBranch()) {
            rect->SyncTransform();
            LayOutBelow(rect->transform());
            rect->_layoutDirty = false;
        }
    }
    // Entries leave only after the loop, because laying out one branch clears the flags of others
    // in the list; hidden ones keep their flag and stay.
    std::erase_if(marked, [](const RectTransform* rect) { return !rect->_layoutDirty; });
}

RectTransform::~RectTransform() {
    // The list holds plain pointers, so a marked rect must take itself out before it goes.
    if (_layoutDirty) {
        std::erase(LayoutOf(gameObject()).marked, this);
    }
}

void RectTransform::MarkLayoutDirty() {
    if (!_layoutDirty) {
        _layoutDirty = true;
        LayoutOf(gameObject()).marked.push_back(this);
    }
}

void RectTransform::OnEnable() {
    MarkLayoutDirty();
}

void RectTransform::OnParentChanged() {
    MarkLayoutDirty();
}

void RectTransform::LayOutBelow(const Transform& node) {
    for (const Transform* child : node.Children()) {
        // A hidden child is skipped with its whole subtree; OnEnable marks it again when it is
        // shown.
        if (!child->gameObject().ActiveSelf()) {
            continue;
        }
        if (const RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) {
            rect->SyncSelf();
            rect->_layoutDirty = false;
        }
        // Goes on below objects that have no rect transform too, after the node itself, so parents
        // are written before their children.
        LayOutBelow(*child);
    }
}

void RectTransform::LayOutMarked(const Canvas& root) {
    std::vector<RectTransform*>& marked = LayoutOf(root.gameObject()).marked;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        RectTransform* rect = marked[i];
        if (!rect->_layoutDirty) {
            continue; // laid out with a branch above it
        }
        const Canvas* canvas = rect->RootCanvas();
        if (canvas && canvas != &root && canvas->IsActiveAndEnabled()) {
            // Compacts the list in place: entries that wait slide to the front with their flag
            // still set, and the resize at the end drops the rest.
            marked[kept++] = rect; // waits for its own canvas
            continue;
        }
        // A hidden branch is marked again when it is shown, and a canvas when it is enabled.
        rect->_layoutDirty = false;
        if (canvas == &root && !rect->IsDestroyPending() && rect->gameObject().ActiveInHierarchy()) {
            rect->SyncTransform();
            LayOutBelow(rect->transform());
        }
    }
    marked.resize(kept);
}

RectTransform& RectTransform::Create(std::string name, RectTransform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    object.SetLayer(UiLayer);
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    // Must come before the anchor changes: a moved Transform is converted with the anchor point it
    // was placed against, and the new anchors would give a different anchored position.
    Adopt();
    _anchorMin = anchor;
    ApplyLayout();
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    Adopt();
    _anchorMax = anchor;
    ApplyLayout();
    MarkLayoutDirty();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Adopt();
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
    MarkLayoutDirty();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Adopt();
    _pivot = pivot;
    ApplyLayout();
    MarkLayoutDirty();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Adopt();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // Needs no Adopt, as the whole position is replaced. The branch isn't marked either, since
    // children are placed relative to this rect and its size stays the same.
    _anchoredPosition = position;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    Adopt();
    _sizeDelta = sizeDelta;
    ApplyLayout();
    MarkLayoutDirty();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta * _pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (1.f - _pivot);
}

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    _sizeDelta = offsetMax - offsetMin;
    // Inverts OffsetMin: with offsets 10 and -10 on an axis and pivot 0.5, the size delta is -20
    // and the anchored position 10 - 10 = 0, a margin of 10 on both sides when the anchors span
    // the parent.
    _anchoredPosition = offsetMin + _sizeDelta * _pivot;
    ApplyLayout();
    MarkLayoutDirty();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* at = &transform(); at; at = at->Parent()) {
        if (Canvas* canvas = at->gameObject().GetComponent<Canvas>()) {
            // Keeps climbing and overwriting, so the outermost canvas wins over nested ones.
            root = canvas;
        }
    }
    return root;
}

Canvas* RectTransform::DrivingCanvas() const {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
    if (const Canvas* canvas = DrivingCanvas()) {
        return canvas->Size();
    }
    // For a parent 200 wide, anchors 0.2 and 0.6 and a size delta of 10, the width is 200 * 0.4 +
    // 10 = 90.
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    // Without a parent rect the anchors span nothing, and the size is the size delta alone.
    return SizeIn(parent ? parent->Size() : glm::vec2(0.f));
}

Rectangle RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return {-_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReferenceIn(const Rectangle& parentRect) const {
    // The pivot picks the point between the two anchors: with a parent from -100 to 100, anchors
    // 0.2 and 0.6 and pivot 0.25, it lies at 0.2 + 0.4 * 0.25 = 0.3 of the width, x = -40.
    return parentRect.position + parentRect.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    return AnchorReferenceIn(parent ? parent->Rect() : Rectangle{});
}

bool RectTransform::MovedSinceWritten() const {
    // Before the first write there is nothing to compare with, so the layout values win over
    // whatever the Transform holds.
    return _written && glm::vec2(transform().LocalPosition()) != _writtenLocal;
}

void RectTransform::AdoptFrom(glm::vec2 anchorReference) const {
    const glm::vec2 local(transform().LocalPosition());
    _anchoredPosition = local - anchorReference;
    _writtenLocal = local;
}

void RectTransform::Adopt() const {
    // A root canvas places its own rect, so its Transform is never read back as an anchored
    // position.
    if (MovedSinceWritten() && !DrivingCanvas()) {
        AdoptFrom(AnchorReference());
    }
}

void RectTransform::WriteTransformAt(glm::vec2 anchorReference) const {
    glm::vec3 local = transform().LocalPosition();
    const glm::vec2 place = anchorReference + _anchoredPosition;
    local.x = place.x;
    local.y = place.y;
    transform().SetLocalPosition(local);
    // Read back from the Transform, because MovedSinceWritten compares exactly and any difference
    // would pass for an outside move.
    _writtenLocal = glm::vec2(transform().LocalPosition());
    _written = true;
}

void RectTransform::WriteTransform() const {
    if (Canvas* canvas = DrivingCanvas()) {
        canvas->PlaceOnScreen();
        _writtenLocal = glm::vec2(transform().LocalPosition());
        _written = true;
    } else {
        WriteTransformAt(AnchorReference());
    }
}

Rectangle RectTransform::SyncUnder(const Rectangle& parentRect) const {
    glm::vec2 size;
    if (const Canvas* canvas = DrivingCanvas()) {
        // A root canvas takes its size from itself, so the parent's rect plays no part.
        SyncSelf();
        size = canvas->Size();
    } else {
        const glm::vec2 anchorReference = AnchorReferenceIn(parentRect);
        if (MovedSinceWritten()) {
            AdoptFrom(anchorReference);
        }
        WriteTransformAt(anchorReference);
        size = parentRect.size * (_anchorMax - _anchorMin) + _sizeDelta;
    }
    return {-_pivot * size, size};
}

void RectTransform::SyncSelf() const {
    Adopt();
    WriteTransform();
}

void RectTransform::ApplyLayout() {
    // Under a hold the new values are only stored; the Transform stays as it was until the branch
    // is laid out.
    if (LayoutOf(gameObject()).holdDepth > 0) {
        MarkLayoutDirty();
        return;
    }
    if (const RectTransform* parent = ParentRect()) {
        parent->SyncTransform();
    }
    WriteTransform();
}

void RectTransform::SyncTransform() const {
    if (const RectTransform* parent = ParentRect()) {
        // Recurses first, so the writes run from the topmost rect down to this one.
        parent->SyncTransform();
    }
    SyncSelf();
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
    SyncTransform();
    const Rectangle rect = Rect();
    const glm::mat4 toWorld = transform().LocalToWorldMatrix();
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const std::array<glm::vec2, 4> local{min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)};
    std::array<glm::vec2, 4> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = glm::vec2(toWorld * glm::vec4(local[i], 0.f, 1.f));
    }
    return corners;
}

Rectangle RectTransform::WorldRect() const {
    const std::array<glm::vec2, 4> corners = WorldCorners();
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    for (const glm::vec2& corner : corners) {
        // Rotation can put any corner at an extreme, so all four are compared.
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return {min, max - min};
}

namespace {

// UI turns only about z, so the flat part of the matrix is enough and depth never gets in the way.
std::optional<glm::vec2> LocalPointOf(const glm::mat4& toWorld, glm::vec2 screenPoint) {
    const glm::mat2 flat{glm::vec2(toWorld[0]), glm::vec2(toWorld[1])};
    const float determinant = glm::determinant(flat);
    // A rect scaled to zero on an axis has no inverse; the empty result makes both hit tests
    // answer false.
    if (std::abs(determinant) < 1e-12f) {
        return std::nullopt;
    }
    return glm::inverse(flat) * (screenPoint - glm::vec2(toWorld[3]));
}

} // namespace

std::optional<glm::vec2> RectTransform::ScreenPointToLocal(glm::vec2 screenPoint) const {
    SyncTransform();
    return LocalPointOf(transform().LocalToWorldMatrix(), screenPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = ScreenPointToLocal(screenPoint);
    return local && Rect().Contains(*local);
}

bool RectTransform::Contains(const Rectangle& rect, const glm::mat4& toWorld, glm::vec2 screenPoint) {
    const std::optional<glm::vec2> local = LocalPointOf(toWorld, screenPoint);
    return local && rect.Contains(*local);
}

} // namespace clawline::engine
