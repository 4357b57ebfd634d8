/*
 * Applies visibility, outline and flash to a toy's renderers as a group, and hands the burst on to
 * its pieces and particle emitter. SetParts must come before Initialize, which works on the lists
 * it stores. References are checked at each use, so a part that is gone is skipped and the rest
 * still react.
 */
#include "game/toychain/ToyBody.hpp"

namespace clawline::game {

void ToyBody::SetParts(std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers,
                       std::vector<engine::Ref<ToyPiece>> pieces,
                       engine::Ref<engine::ParticleEmitter> explodeParticle) {
    _bodyRenderers = std::move(bodyRenderers);
    _pieces = std::move(pieces);
    _explodeParticle = explodeParticle;
}

void ToyBody::Initialize() {
    for (const engine::Ref<ToyPiece>& piece : _pieces) {
        if (ToyPiece* p = piece.Get()) {
            p->Initialize();
        }
    }
    SetOutlined(true);
}

void ToyBody::Hide() {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _bodyRenderers) {
        if (engine::MeshRenderer* r = renderer.Get()) {
            // Only the renderer is switched off, not the game object.
            r->SetEnabled(false);
        }
    }
}

void ToyBody::Reveal() {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _bodyRenderers) {
        if (engine::MeshRenderer* r = renderer.Get()) {
            r->SetEnabled(true);
        }
    }
}

void ToyBody::Explode() {
    // The whole body has to disappear before its pieces take its place. Hide touches only the body
    // renderers, so the pieces can still show themselves afterwards.
    Hide();
    for (const engine::Ref<ToyPiece>& piece : _pieces) {
        if (ToyPiece* p = piece.Get()) {
            p->Explode();
        }
    }
    if (engine::ParticleEmitter* particle = _explodeParticle.Get()) {
        particle->Play();
    }
    SetOutlined(false);
}

void ToyBody::UpdateHighlight(float newValue) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _bodyRenderers) {
        if (engine::MeshRenderer* r = renderer.Get()) {
            r->GetMaterial().SetFlashColor(WarningColor);
            // The warning pulse in ToyBehaviour moves this amount between 0 and 0.8, so its
            // strongest tint stays short of full red.
            r->GetMaterial().SetFlashAmount(newValue);
        }
    }
}

void ToyBody::SetOutlined(bool outlined) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _bodyRenderers) {
        if (engine::MeshRenderer* r = renderer.Get()) {
            r->SetOutlined(outlined);
        }
    }
}

bool ToyBody::IsShown() const {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _bodyRenderers) {
        // One enabled renderer is enough; an empty list, or one whose renderers are gone, counts
        // as not shown.
        if (const engine::MeshRenderer* r = renderer.Get(); r && r->Enabled()) {
            return true;
        }
    }
    return false;
}

} // namespace clawline::game
