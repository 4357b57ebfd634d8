#pragma once
// A scroll view: moves a content rect behind a viewport rect along the allowed axes, never past the content's
// edges. Content smaller than the viewport stays pinned where its pivot puts it. The content's position is
// kept inside its bounds every frame, so content that shrinks settles back in.
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::engine {

class RectTransform;

class ScrollRect final : public Component {
public:
    RectTransform* Content() const noexcept { return _content.Get(); }
    void SetContent(RectTransform* content) noexcept { _content = content; }
    // The visible window; null means the scroll view's own rect.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) noexcept { _viewport = viewport; }
    bool Horizontal() const noexcept { return _horizontal; }
    void SetHorizontal(bool horizontal) noexcept { _horizontal = horizontal; }
    bool Vertical() const noexcept { return _vertical; }
    void SetVertical(bool vertical) noexcept { _vertical = vertical; }

    // Moves the content toward that anchored position along the allowed axes, clamped to its bounds.
    void SetContentPosition(glm::vec2 anchoredPosition);
    // Moves the content by a delta of anchored position, clamped to its bounds.
    void ScrollBy(glm::vec2 delta);
    // Where the view is on each axis: 0 shows the left / bottom edge of the content, 1 the right / top.
    glm::vec2 NormalizedPosition() const;
    // Scrolls to a normalized position along the allowed axes (clamped to 0..1).
    void SetNormalizedPosition(glm::vec2 position);

protected:
    void LateUpdate() override;

private:
    // Screen-pixel bounds of the content, widened to the viewport where the content is smaller.
    void Bounds(glm::vec2& contentMin, glm::vec2& contentMax, glm::vec2& viewMin, glm::vec2& viewMax) const;
    // Moves the content by a screen-pixel delta on the allowed axes, clamped to the bounds.
    void MoveContent(glm::vec2 pixelDelta);
    glm::vec2 PixelsPerUnit() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
};

} // namespace clawline::engine
