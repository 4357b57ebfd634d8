#pragma once
// One fragment of a toy's body: hidden and still while the toy is whole, thrown up and outward when the toy
// bursts in the grinder.
#include "engine/core/Ref.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace clawline::game {

class ToyPiece final : public engine::Component {
public:
    // The push a bursting toy gives each piece: this many times (sideways + 3 x up).
    static constexpr float ExplosionStrength = 2.f;
    static constexpr float ExplosionLift = 3.f;

    // Authors the fragment's renderer, body and collider.
    void SetParts(engine::MeshRenderer& meshRenderer, engine::Rigidbody& rigidbody,
                  engine::SphereCollider& collider);

    // Puts the piece to rest: kinematic, collider and renderer off.
    void Initialize();
    // Shows the piece and throws it up and out in a random horizontal direction.
    void Explode();

    engine::MeshRenderer* MeshRenderer() const noexcept { return _meshRenderer.Get(); }
    engine::Rigidbody* Rigidbody() const noexcept { return _rigidbody.Get(); }
    engine::SphereCollider* Collider() const noexcept { return _meshCollider.Get(); }

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::SphereCollider> _meshCollider;
};

} // namespace clawline::game
