/*
 * Compares the screen's width and height each frame and re-anchors the element when the answer
 * differs from the placement last applied.
 */
#include "game/screens/SidewaysPlacement.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace clawline::game {

void SidewaysPlacement::Update() {
    const glm::ivec2 screen = gameObject().GetWorld().GetInput().ScreenSize();
    const int sideways = screen.x > screen.y ? 1 : 0;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    // A square screen counts as upright. Without a rect nothing is recorded, so the next frame
    // tries again.
    if (sideways == _placedSideways || !rect) {
        return;
    }
    _placedSideways = sideways;
    const Place& place = sideways ? _sideways : _upright;
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetAnchoredPosition(place.position);
}

} // namespace clawline::game
