#pragma once
// Frames the play area for the screen's shape. A portrait phone (9:16 and taller) sees it as the level camera
// is authored. A wider screen (a tablet, a landscape window) would see the same height of the world and far
// more floor at the sides, with the play area small in the middle: there the field of view narrows to keep
// the width a portrait phone sees, down to the narrowest that still shows the whole play area top to bottom.
#include "engine/core/Ref.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

namespace clawline::game {

class PlayAreaFraming final : public engine::Component {
public:
    // The vertical field of view (degrees) for a screen of this width over height, given the portrait one.
    static float FieldOfViewFor(float aspect, float portraitDegrees);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::VirtualCamera> _camera;
    float _portraitDegrees = 0.f;
    glm::ivec2 _framedFor{0}; // the screen size the view was last set for
};

} // namespace clawline::game
