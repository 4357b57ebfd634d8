#pragma once
// The visible body of one toy kind: a few shaped parts, the fragments it bursts into, and its burst of
// particles. The parts' materials carry the warning flash: 0 is the untinted toy, 1 fully red.
#include "engine/core/Ref.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/toychain/ToyPiece.hpp"

#include <vector>

namespace clawline::game {

class ToyBody final : public engine::Component {
public:
    // The colour a warning flash blends the toy toward.
    static constexpr glm::vec4 WarningColor{1.f, 0.f, 0.f, 1.f};

    // Authors the body: the renderers of its visible parts, its fragments and its burst particle.
    void SetParts(std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers,
                  std::vector<engine::Ref<ToyPiece>> pieces,
                  engine::Ref<engine::ParticleEmitter> explodeParticle);

    // Puts every fragment to rest and switches the outline on.
    void Initialize();
    // Switches the visible parts off (the toy is under its hide box).
    void Hide();
    // Switches the visible parts on.
    void Reveal();
    // Bursts: the parts vanish, the fragments fly, the particle plays, the outline goes.
    void Explode();
    // Tints the parts toward red by `newValue` (0..1) through their flash amount.
    void UpdateHighlight(float newValue);
    // Switches the outline of every visible part.
    void SetOutlined(bool outlined);

    // True while the visible parts are drawn.
    bool IsShown() const;
    const std::vector<engine::Ref<engine::MeshRenderer>>& BodyRenderers() const noexcept {
        return _bodyRenderers;
    }
    const std::vector<engine::Ref<ToyPiece>>& Pieces() const noexcept { return _pieces; }
    engine::ParticleEmitter* ExplodeParticle() const noexcept { return _explodeParticle.Get(); }

private:
    std::vector<engine::Ref<engine::MeshRenderer>> _bodyRenderers;
    std::vector<engine::Ref<ToyPiece>> _pieces;
    engine::Ref<engine::ParticleEmitter> _explodeParticle;
};

} // namespace clawline::game
