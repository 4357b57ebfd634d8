#pragma once
// Fades and locks a whole UI subtree: its alpha multiplies the alpha of everything below, and a group that
// is not interactable or does not block raycasts takes its subtree out of clicks. A group that ignores
// parent groups starts the chain afresh. Disabled groups have no effect.
#include "engine/scene/Component.hpp"

namespace clawline::engine {

class GameObject;

class CanvasGroup final : public Component {
public:
    float Alpha() const noexcept { return _alpha; }
    // Sets the alpha (clamped to 0..1).
    void SetAlpha(float alpha) noexcept;
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable) noexcept { _interactable = interactable; }
    bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) noexcept { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) noexcept { _ignoreParentGroups = ignore; }

    // The product of the alphas of the groups on the object and above it.
    static float AlphaInHierarchy(const GameObject& object);
    // False when a group on the object or above it is not interactable.
    static bool InteractableInHierarchy(const GameObject& object);
    // False when a group on the object or above it does not block raycasts.
    static bool BlocksRaycastsInHierarchy(const GameObject& object);

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace clawline::engine
