#pragma once
#include "engine/scene/GameObject.hpp"

namespace clawline::game {

class SceneObjectExtensions {
public:
    // Sets the layer of the object and, when asked, of everything below it (inactive objects too).
    static void CustomSetLayer(engine::GameObject& parent, int layer, bool includeChildren);
};

} // namespace clawline::game
