/*
 * Holds one fragment dormant until its toy bursts, then releases it into the physics simulation.
 * Initialize makes it kinematic, without collision and unseen; Explode reverses the three settings
 * and adds an impulse.
 */
#include "game/toychain/ToyPiece.hpp"

#include "engine/tween/TweenManager.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace clawline::game {

void ToyPiece::SetParts(engine::MeshRenderer& meshRenderer, engine::Rigidbody& rigidbody,
                        engine::SphereCollider& collider) {
    _meshRenderer = meshRenderer;
    _rigidbody = rigidbody;
    _meshCollider = collider;
}

void ToyPiece::Initialize() {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetKinematic(true);
    }
    if (engine::SphereCollider* collider = _meshCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        renderer->SetEnabled(false);
    }
}

void ToyPiece::Explode() {
    if (engine::SphereCollider* collider = _meshCollider.Get()) {
        collider->SetEnabled(true);
    }
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        renderer->SetEnabled(true);
    }
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) {
        // Without a rigidbody the piece still appears, but stays where it is.
        return;
    }
    // Must precede AddForce, since a kinematic body does not respond to forces.
    body->SetKinematic(false);
    // World forward turned about world up by a random angle: every piece flies its own way.
    const float angle = engine::TweenManager::Get().Random01() * glm::two_pi<float>();
    // An angle of 0 gives (0, 0, 1) and a quarter turn gives (1, 0, 0). The vector has length 1,
    // so the sideways push is equally strong in each direction.
    const glm::vec3 sideways{std::sin(angle), 0.f, std::cos(angle)};
    const glm::vec3 up{0.f, 1.f, 0.f};
    body->AddForce(ExplosionStrength * (sideways + ExplosionLift * up), engine::ForceMode::Impulse);
}

} // namespace clawline::game
