/*
 * Does its scrolling in screen pixels. The public setters turn their argument into a pixel delta
 * and hand it to MoveContent, which measures both rects through Bounds, clamps the delta and
 * converts it back to anchored units. LateUpdate runs the same path with no delta, so the limits
 * hold even when nobody scrolls.
 */
#include "engine/canvas/ScrollRect.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/scene/GameObject.hpp"

#include <algorithm>

namespace clawline::engine {

RectTransform* ScrollRect::Viewport() const {
    RectTransform* viewport = _viewport.Get();
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

// Needs a content rect; callers check `_content` first.
glm::vec2 ScrollRect::PixelsPerUnit() const {
    // Anchored positions are in the units of the content's parent; scroll views are not rotated.
    const RectTransform* parent = _content->ParentRect();
    const glm::vec3 scale = parent ? parent->transform().LossyScale() : _content->transform().LossyScale();
    return {scale.x, scale.y};
}

void ScrollRect::Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin,
                        glm::vec2& viewMax) const {
    const Rectangle content = _content->WorldRect();
    const Rectangle view = Viewport()->WorldRect();
    contentMin = content.Min();
    contentMax = content.Max();
    viewMin = view.Min();
    viewMax = view.Max();
    const glm::vec2 pivot = _content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.size[axis] - content.size[axis];
        // Widens small content to the view's size, sharing the gap by pivot. With a view of 300,
        // content of 200 and a pivot of 1, the low edge drops by 100 and the high edge stays, so
        // clamping aligns the high edges.
        if (excess > 0.f) {
            contentMin[axis] -= excess * pivot[axis];
            contentMax[axis] += excess * (1.f - pivot[axis]);
        }
    }
}

void ScrollRect::MoveContent(glm::vec2 pixelDelta) {
    if (!_content || !Viewport()) {
        return;
    }
    glm::vec2 contentMin, contentMax, viewMin, viewMax;
    Bounds(contentMin, contentMax, viewMin, viewMax);
    const bool allowed[2] = {_horizontal, _vertical};
    glm::vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        // The content must keep covering the view: its low edge at or below the view's, its high edge above.
        const float lowest = viewMax[axis] - contentMax[axis];
        // With content at 0..500 and a view at 100..300, the delta may run from -200 to 100. The
        // max keeps the upper limit from falling below the lower one, which std::clamp does not
        // allow.
        const float highest = std::max(lowest, viewMin[axis] - contentMin[axis]); // equal sizes round apart
        delta[axis] = allowed[axis] ? std::clamp(pixelDelta[axis], lowest, highest) : 0.f;
    }
    // Skipping a zero delta keeps the per-frame call from writing the position when nothing has to
    // move.
    if (delta != glm::vec2(0.f)) {
        _content->SetAnchoredPosition(_content->AnchoredPosition() + delta / PixelsPerUnit());
    }
}

void ScrollRect::SetContentPosition(glm::vec2 anchoredPosition) {
    if (_content) {
        MoveContent((anchoredPosition - _content->AnchoredPosition()) * PixelsPerUnit());
    }
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    if (_content) {
        MoveContent(delta * PixelsPerUnit());
    }
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!_content || !Viewport()) {
        return glm::vec2(0.f);
    }
    glm::vec2 contentMin, contentMax, viewMin, viewMax;
    Bounds(contentMin, contentMax, viewMin, viewMax);
    glm::vec2 position(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (contentMax[axis] - contentMin[axis]) - (viewMax[axis] - viewMin[axis]);
        // Content at 0..500 behind a view at 100..300 has 300 of room and gives 100 / 300, about
        // 0.33. Without room the axis reports 0.
        position[axis] = room > 0.f ? (viewMin[axis] - contentMin[axis]) / room : 0.f;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!_content || !Viewport()) {
        return;
    }
    glm::vec2 contentMin, contentMax, viewMin, viewMax;
    Bounds(contentMin, contentMax, viewMin, viewMax);
    glm::vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float room = (contentMax[axis] - contentMin[axis]) - (viewMax[axis] - viewMin[axis]);
        // The inverse of NormalizedPosition: at 1 the content's low edge lies a full `room` below
        // the view's, so the high edges meet.
        const float wantedMin = viewMin[axis] - std::clamp(position[axis], 0.f, 1.f) * std::max(room, 0.f);
        delta[axis] = wantedMin - contentMin[axis];
    }
    // MoveContent drops the axes that may not scroll and clamps the rest again.
    MoveContent(delta);
}

void ScrollRect::LateUpdate() {
    MoveContent(glm::vec2(0.f));
}

} // namespace clawline::engine
