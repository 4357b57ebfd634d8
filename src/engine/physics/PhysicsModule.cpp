/*
 * Keeps the lists of signed-in colliders and bodies, steps the bodies and answers ray casts. Both
 * kinds of cast share one walk that filters the colliders and hands each entry to a callback: one
 * gathers and sorts them, the other keeps the nearest. Being listed is not enough to count, since
 * liveness is tested again on every walk.
 */
#include "engine/physics/PhysicsModule.hpp"

#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {

// Removes one entry without keeping order: sign-outs happen often and the order does not matter.
template <typename T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    // The last entry fills the gap, so removal shifts nothing; an item not in the list is ignored.
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        *found = list.back();
        list.pop_back();
    }
}

bool TakesPart(const Component& component) {
    return component.IsActiveAndEnabled() && !component.IsDestroyPending();
}

} // namespace

void PhysicsModule::FixedStep() {
    // The loop walks the list itself, so nothing that a step sets off may sign a body in or out.
    for (Rigidbody* body : _bodies) {
        // A kinematic body does not step; the toys riding the belt are, so they cost no hierarchy walk.
        if (!body->IsKinematic() && TakesPart(*body)) {
            body->Step(Time::FixedDeltaTime, _gravity);
        }
    }
}

template <typename Visit>
void PhysicsModule::ForEachHit(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               LayerMask mask, Visit&& visit) const {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too; an infinite maxDistance passes.
    if (!(length > 0.f) || !(maxDistance >= 0.f)) {
        return;
    }
    // The shapes expect a unit direction, and with one the distances come out in world units
    // whatever length the caller gave.
    const glm::vec3 unit = direction / length;
    for (Collider* collider : _colliders) {
        if (!TakesPart(*collider) || (mask & Layers::MaskOf(collider->gameObject().Layer())) == 0) {
            continue;
        }
        if (const auto entry = collider->IntersectRay(origin, unit, maxDistance)) {
            visit(*collider, *entry);
        }
    }
}

void PhysicsModule::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               LayerMask mask, std::vector<RaycastHit>& hits) const {
    hits.clear();
    ForEachHit(
        origin, direction, maxDistance, mask, [&hits](Collider& collider, const RayIntersection& entry) {
            hits.push_back({entry.point, entry.normal, entry.distance, collider, collider.gameObject()});
        });
    // Hits at equal distance come in no fixed order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

bool PhysicsModule::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            LayerMask mask, RaycastHit& hit) const {
    bool found = false;
    ForEachHit(origin, direction, maxDistance, mask,
               [&hit, &found](Collider& collider, const RayIntersection& entry) {
                   // On a tie the collider visited first stays, and without any hit the caller's
                   // value is left untouched.
                   if (!found || entry.distance < hit.distance) {
                       hit = {entry.point, entry.normal, entry.distance, collider, collider.gameObject()};
                       found = true;
                   }
               });
    return found;
}

// Duplicates are not checked: a second entry would double the hits and outlive one Unregister, so
// the collider's own flag must prevent it.
void PhysicsModule::Register(Collider& collider) {
    _colliders.push_back(&collider);
}

void PhysicsModule::Unregister(Collider& collider) {
    RemoveFrom(_colliders, &collider);
}

void PhysicsModule::Register(Rigidbody& body) {
    _bodies.push_back(&body);
}

void PhysicsModule::Unregister(Rigidbody& body) {
    RemoveFrom(_bodies, &body);
}

} // namespace clawline::engine
