/*
 * Walks from an object up through its parents on each query and folds the groups it meets into one
 * answer. Nothing is cached, so a changed group counts from the next query on.
 */
#include "engine/canvas/CanvasGroup.hpp"

#include "engine/scene/GameObject.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {

// Calls visit for every enabled group from the object up, stopping after one that ignores its parents;
// visit returns false to stop early.
template <typename Visit>
void ForEachGroupUp(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        const CanvasGroup* group = at->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, so its ignore-parents flag does not end the walk
        // either.
        if (!group || !group->Enabled()) {
            continue;
        }
        // The group is visited before its flag is tested, so one that ignores its parents still
        // counts itself.
        if (!visit(*group) || group->IgnoreParentGroups()) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) noexcept {
    _alpha = std::clamp(alpha, 0.f, 1.f);
}

float CanvasGroup::AlphaInHierarchy(const GameObject& object) {
    float alpha = 1.f;
    ForEachGroupUp(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 each give 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject& object) {
    bool interactable = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) {
        // Stopping at the first false keeps a group higher up from turning the answer back to
        // true.
        interactable = group.Interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject& object) {
    bool blocks = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) {
        blocks = group.BlocksRaycasts();
        return blocks;
    });
    return blocks;
}

} // namespace clawline::engine
