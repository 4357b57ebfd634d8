/*
 * Runs an endless blink routine over the authored renderers, with ToggleAnimation as its one
 * switch for starting and stopping.
 */
#include "game/tutorial/TutorialEmissiveUnit.hpp"

namespace clawline::game {

void TutorialEmissiveUnit::ToggleAnimation(bool isEnabled) {
    // The old routine must stop before the colours are reset, and two must not run at once, or
    // they would overwrite each other's colours.
    StopRoutine(_emissiveRoutine);
    _emissiveRoutine = {};
    SetAll(Unlit);
    if (isEnabled) {
        _emissiveRoutine = StartRoutine(Blink());
    }
}

engine::Routine TutorialEmissiveUnit::Blink() {
    while (true) {
        for (const engine::Ref<engine::MeshRenderer>& renderer : _emissiveTutorialObjects) {
            if (engine::MeshRenderer* alive = renderer.Get()) {
                SetColour(*alive, Lit);
            }
            // The wait also happens for a renderer that is gone, which keeps the rhythm. With
            // three entries a round takes (3 + 5) * 0.2 = 1.6 seconds.
            co_await engine::WaitSeconds(BlinkStepSeconds);
        }
        // Then all together: off, on, off, on, off.
        for (int step = 0; step < 5; ++step) {
            SetAll(step % 2 == 0 ? Unlit : Lit);
            co_await engine::WaitSeconds(BlinkStepSeconds);
        }
    }
}

void TutorialEmissiveUnit::SetColour(engine::MeshRenderer& renderer, glm::vec4 colour) const {
    renderer.GetMaterial().SetBaseColor(colour);
}

void TutorialEmissiveUnit::SetAll(glm::vec4 colour) const {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _emissiveTutorialObjects) {
        if (engine::MeshRenderer* alive = renderer.Get()) {
            SetColour(*alive, colour);
        }
    }
}

} // namespace clawline::game
