#pragma once
// Ray casts and gravity for game code, against the engine's physics module. Ray casts look at sphere and box
// colliders that are enabled on active objects; they are written here because the game needs only these
// two shapes and light bodies, far less than a packaged physics engine brings.
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/glm.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace clawline::engine {

struct RaycastHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f}; // unit, out of the collider
    float distance = 0.f;  // from the ray's origin in world units
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
};

class Physics {
public:
    static constexpr LayerMask AllLayers = ~LayerMask{0};
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers = AllLayers & ~Layers::MaskOf(Layers::IgnoreRaycast);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Every collider the ray enters within maxDistance on the mask's layers, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity,
                                              LayerMask layerMask = DefaultRaycastLayers);
    // The same into a buffer the caller keeps (cleared first), so that a probe every frame allocates nothing.
    static void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask layerMask, std::vector<RaycastHit>& hits);
    // The nearest collider the ray enters within maxDistance on the mask's layers, if any.
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = Infinity,
                                             LayerMask layerMask = DefaultRaycastLayers);

    // Gravity applied to rigid bodies, (0, -9.81, 0) unless changed.
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
};

} // namespace clawline::engine
