/*
 * Sets the parent first, then walks down its children depth first.
 */
#include "game/utils/SceneObjectExtensions.hpp"

namespace clawline::game {

void SceneObjectExtensions::CustomSetLayer(engine::GameObject& parent, int layer, bool includeChildren) {
    parent.SetLayer(layer);
    if (!includeChildren) {
        return;
    }
    for (engine::Transform* child : parent.GetTransform().Children()) {
        // Passing true carries the walk on to grandchildren and deeper.
        CustomSetLayer(child->gameObject(), layer, true);
    }
}

} // namespace clawline::game
