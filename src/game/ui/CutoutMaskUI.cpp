/*
 * Finds or creates the inverse mask on the parent, caches it, and remembers who made it so that
 * the clean-up removes only its own.
 */
#include "game/ui/CutoutMaskUI.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace clawline::game {

engine::InverseMask* CutoutMaskUI::CutoutForRendering() {
    if (engine::InverseMask* cached = _cachedCutout.Get()) {
        return cached;
    }
    engine::Transform* parent = transform().Parent();
    // Nothing is cached in this case, so a later call looks for a parent again.
    if (!parent) {
        return nullptr;
    }
    engine::GameObject& hole = parent->gameObject();
    engine::InverseMask* cutout = hole.GetComponent<engine::InverseMask>();
    if (!cutout) {
        cutout = &hole.AddComponent<engine::InverseMask>();
        _madeCutout = true;
    }
    _cachedCutout = cutout;
    return cutout;
}

void CutoutMaskUI::OnDestroy() {
    // An authored mask stays on the parent.
    if (engine::InverseMask* cutout = _cachedCutout.Get(); cutout && _madeCutout) {
        engine::GameObject::Destroy(*cutout);
    }
}

} // namespace clawline::game
