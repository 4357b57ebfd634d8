#pragma once
// Keeps the whole play area on screen whatever the screen's shape: on the level camera, it stands the camera
// and widens or narrows its view when the screen's shape changes, so a narrow screen (a phone held upright)
// shows the play area's full width and a wide one (a tablet, a landscape window) its full height.
//
// A 9:16 phone has just the height for the play area seen at a slant. A taller phone has height to spare, so
// the camera looks down more steeply there: toys riding up the screen then show as long as toys riding
// across it do.
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

namespace clawline::game {

// How the camera stands for one screen shape: tilted down by `pitchDegrees`, `distance` away from the point
// on the floor it looks at, from where the play area seems `widthDegrees` wide and `heightDegrees` high.
struct CameraPose {
    float pitchDegrees;
    float distance;
    glm::vec3 looksAt;
    float widthDegrees;
    float heightDegrees;

    // Where the camera stands: in front of the point it looks at and above it.
    glm::vec3 Position() const;
};

class PlayAreaFraming final : public engine::Component {
public:
    // Screens of 9:16 and wider take the upright pose, phones of 19.5:9 and taller the tall one, and the
    // shapes between a blend of both.
    static constexpr float UprightAspect = 9.f / 16.f;
    static constexpr float TallAspect = 9.f / 19.5f;

    PlayAreaFraming(const CameraPose& upright, const CameraPose& tall) noexcept
        : _upright(upright), _tall(tall) {}

    // The pose for a screen of that aspect (width over height).
    CameraPose PoseFor(float aspect) const;
    // The vertical field of view, in degrees, that shows the whole play area on a screen of that aspect.
    float FieldOfViewFor(float aspect) const;

protected:
    // Stands the object and sets the field of view of the virtual camera beside it for the main camera's
    // screen.
    void Update() override;

private:
    CameraPose _upright;
    CameraPose _tall;
    float _framedFor = 0.f; // the aspect the view was last set for
};

} // namespace clawline::game
