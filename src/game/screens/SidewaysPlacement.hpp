#pragma once
// A HUD element's place upright and on a screen wider than high: there the play area lies along the screen
// and the middle of its top edge is over the belt, so the element moves to where the play area leaves room.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::game {

class SidewaysPlacement final : public engine::Component {
public:
    // Where the element's centre sits: `position` away from the `anchor` point of its parent.
    struct Place {
        glm::vec2 anchor;
        glm::vec2 position;
    };

    SidewaysPlacement(Place upright, Place sideways) noexcept : _upright(upright), _sideways(sideways) {}

protected:
    // Moves the element when the screen turns.
    void Update() override;

private:
    Place _upright;
    Place _sideways;
    int _placedSideways = -1; // -1 until first placed
};

} // namespace clawline::game
