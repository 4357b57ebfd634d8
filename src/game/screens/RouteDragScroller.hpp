#pragma once
// Lets the player drag the level route up and down with a finger. A press that moves further than a small
// distance becomes a drag: the route follows the finger and the buttons under it take no click when the
// finger lifts, so that looking around never selects a level by accident.
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/ScrollRect.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <optional>

namespace clawline::game {

class RouteDragScroller final : public engine::Component {
public:
    static constexpr float DragThreshold = 24.f; // canvas units a press may wander before it is a drag

    // `scrollRect` moves the route; `buttons` is the group that holds back clicks while dragging.
    RouteDragScroller(engine::ScrollRect* scrollRect, engine::CanvasGroup* buttons);

    // True while a finger is dragging the route.
    bool IsDragging() const noexcept { return _dragging; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    float UnitsPerPixel() const;

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::CanvasGroup> _buttons;
    std::optional<int> _pointerId;
    float _travelled = 0.f;
    bool _dragging = false;
    bool _unlockNextFrame = false;
};

} // namespace clawline::game
