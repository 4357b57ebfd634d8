#pragma once
// Places a UI object in the rect of its parent: anchors (fractions of the parent rect), a pivot (fraction of
// its own rect), an anchored position (pivot offset from the anchor point) and a size delta (size beyond the
// anchors' span). It lives beside the object's Transform and writes the Transform's local x and y from these
// values; local scale, rotation and z stay the Transform's own. When something moves the Transform directly
// (a tween, a reparent that keeps the world position) the rect transform adopts the new place.
//
// Under a screen-space canvas the world space of UI objects is the screen in pixels, origin bottom left.
//
// A change that moves the children (size, anchors, pivot, a new parent, being shown) marks the object; its
// canvas lays out only the marked branches, once a frame and before it is drawn.
#include "engine/canvas/Rectangle.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>

namespace clawline::engine {

class Canvas;

class RectTransform final : public Component {
public:
    // Creates an object on the UI layer with a rect transform, under `parent` (null: the scene root).
    static RectTransform& Create(std::string name, RectTransform* parent = nullptr);

    static constexpr int UiLayer = 5;

    ~RectTransform() override;

    glm::vec2 AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    // Sets both anchors at once.
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const noexcept { return _pivot; }
    void SetPivot(glm::vec2 pivot);
    // The pivot's offset from the anchor point, in the parent's units.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // The size beyond the span of the anchors.
    glm::vec2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // The offsets of the lower left and upper right corners from their anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    // Sets the corner offsets, which is how a stretched child keeps a margin.
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

    // The rect in its own local space (before scale and rotation), relative to the pivot.
    Rectangle Rect() const;
    // The size of the rect in its own local units.
    glm::vec2 Size() const;
    // The corners in screen pixels: bottom left, top left, top right, bottom right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // The screen rectangle in pixels that holds the four corners.
    Rectangle WorldRect() const;
    // The point of the local rect space under a screen point; empty when the rect is scaled flat.
    std::optional<glm::vec2> ScreenPointToLocal(glm::vec2 screenPoint) const;
    // True when the screen point lies on the rect, honouring scale and rotation about the pivot.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // Brings this object's Transform up to date with the layout when its parent's already is, given the
    // parent's rect (an empty one when the parent has none), and returns this rect: a walk down the tree
    // (the raycast) lays each rect out once instead of once for each ancestor of each rect it tests.
    Rectangle SyncUnder(const Rectangle& parentRect) const;
    // ContainsScreenPoint for a rect brought up to date on the walk, given its rect and world matrix.
    static bool Contains(const Rectangle& rect, const glm::mat4& toWorld, glm::vec2 screenPoint);

    // The rect transform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The outermost canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;
    // Brings the Transform of this object and its ancestors up to date with the layout.
    void SyncTransform() const;
    // Lays out every marked branch under the root canvas.
    static void LayOutMarked(const Canvas& root);
    // Lays out the whole tree below `node`, which is up to date itself.
    static void LayOutBelow(const Transform& node);

    // While a hold lasts, setters only note what they changed, and every marked branch is laid out once when
    // the last hold ends: building a tree of hundreds of rects (the level route) then costs one layout of it
    // instead of one walk up the parents per setter. Nothing may read a held rect's Transform meanwhile.
    class LayoutHold {
    public:
        LayoutHold();
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;
    };

protected:
    void OnEnable() override;
    void OnParentChanged() override;

private:
    // Asks the canvas to lay out this object and everything below it.
    void MarkLayoutDirty();
    Canvas* DrivingCanvas() const;
    glm::vec2 AnchorReference() const;
    glm::vec2 AnchorReferenceIn(const Rectangle& parentRect) const;
    glm::vec2 SizeIn(glm::vec2 parentSize) const;
    // True when something moved the Transform since the last write.
    bool MovedSinceWritten() const;
    void AdoptFrom(glm::vec2 anchorReference) const;
    void WriteTransformAt(glm::vec2 anchorReference) const;
    // Takes over a place the Transform was moved to directly since the last write.
    void Adopt() const;
    void WriteTransform() const;
    // Writes this object's Transform after bringing its ancestors up to date (under a hold: marks it).
    void ApplyLayout();
    // True when a marked rect above this one will lay this one out with its branch.
    bool UnderMarkedBranch() const;
    static void LayOutHeld();
    void SyncSelf() const;

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.f};
    // The anchored position and the Transform are two views of one place, kept in step lazily.
    mutable glm::vec2 _anchoredPosition{0.f};
    mutable glm::vec2 _writtenLocal{0.f};
    mutable bool _written = false;
    mutable bool _layoutDirty = false; // waits in the list of marked branches
};

} // namespace clawline::engine
