/*
 * Static entry points that forward ray casts and gravity to the physics module of the current
 * world. The module is looked up again on each call and nothing is kept here, so a change of world
 * takes effect at once, and gravity belongs to the module rather than to this class.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/Errors.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/scene/World.hpp"

namespace clawline::engine {
namespace {

PhysicsModule& Module() {
    PhysicsModule* physics = World::Current().Modules().Find<PhysicsModule>();
    // A missing module throws instead of reading as a ray that hit nothing.
    if (!physics) {
        throw InvalidOperationException("The engine runs without its physics module");
    }
    return *physics;
}

} // namespace

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    Module().RaycastAll(origin, direction, maxDistance, layerMask, hits);
    return hits;
}

void Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         LayerMask layerMask, std::vector<RaycastHit>& hits) {
    Module().RaycastAll(origin, direction, maxDistance, layerMask, hits);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    // The module writes the hit only when it returns true, so the empty one never reaches the
    // caller.
    if (Module().Raycast(origin, direction, maxDistance, layerMask, hit)) {
        return hit;
    }
    return std::nullopt;
}

glm::vec3 Physics::Gravity() {
    return Module().Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
    Module().SetGravity(gravity);
}

} // namespace clawline::engine
