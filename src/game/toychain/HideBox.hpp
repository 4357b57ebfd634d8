#pragma once
// The box that covers a hidden toy. A match beside the toy lifts it away for good; a claw that bumps into it
// makes it wobble.
#include "engine/scene/Component.hpp"
#include "engine/tween/Tween.hpp"

namespace clawline::game {

class HideBox final : public engine::Component {
public:
    // How far the box rises before it shrinks away, in world units.
    static constexpr float RevealRise = 2.f;
    static constexpr float RevealRiseSeconds = 0.2f;
    static constexpr float RevealShrinkSeconds = 0.2f;

    // Takes the box away: the toy starts uncovered.
    void Initialize();
    // Puts the box over the toy.
    void Hide();
    // After `delay` seconds the box rises, shrinks to nothing and is destroyed.
    void Reveal(float delay);
    // The box wobbles where the claw hit it.
    void DoOnHitByClaw();
    // True while the box covers its toy.
    bool IsCovering() const;
    // True from a reveal until the box is gone.
    bool IsRevealing() const { return _revealSequence.IsActive(); }

protected:
    void OnDestroy() override;

private:
    engine::Sequence _revealSequence;
    engine::TweenHandle _shakeSequence;
};

} // namespace clawline::game
