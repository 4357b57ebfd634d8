#pragma once
// Keeps the whole play area on screen whatever the screen's shape: on the level camera, it widens or narrows
// the camera's view when the screen's shape changes, so a narrow screen (a phone held upright) shows the play
// area's full width and a wide one (a tablet, a landscape window) its full height.
#include "engine/scene/Component.hpp"

namespace clawline::game {

class PlayAreaFraming final : public engine::Component {
public:
    // The play area's width and height as seen from the camera, in degrees.
    PlayAreaFraming(float widthDegrees, float heightDegrees) noexcept
        : _widthDegrees(widthDegrees), _heightDegrees(heightDegrees) {}

    // The vertical field of view, in degrees, that shows the whole play area on a screen of that aspect
    // (width over height).
    float FieldOfViewFor(float aspect) const;

protected:
    // Sets the field of view of the virtual camera beside it for the main camera's screen.
    void Update() override;

private:
    float _widthDegrees;
    float _heightDegrees;
    float _framedFor = 0.f; // the aspect the view was last set for
};

} // namespace clawline::game
