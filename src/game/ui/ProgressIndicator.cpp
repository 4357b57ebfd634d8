/*
 * Drives a slider through one tween at a time, replacing the running one on each new value.
 */
#include "game/ui/ProgressIndicator.hpp"

#include "engine/tween/Tween.hpp"

namespace clawline::game {

void ProgressIndicator::PlayFillTween(float newValue, bool /*isInstant: the bar always glides*/) {
    // Finishing the old glide makes the bar jump to its target: stopped at 0.3 on the way to 0.5,
    // it goes on from 0.5.
    _fillTween.Kill(true);
    engine::Slider* slider = _fillBarSlider.Get();
    if (!slider) {
        return;
    }
    _fillTween = engine::Tween::To(
                     [bar = engine::Ref<engine::Slider>(slider)] {
                         const engine::Slider* alive = bar.Get();
                         // A slider that is gone reads as empty, and writes to it are dropped.
                         return alive ? alive->Value() : 0.f;
                     },
                     [bar = engine::Ref<engine::Slider>(slider)](float value) {
                         if (engine::Slider* alive = bar.Get()) {
                             alive->SetValue(value);
                         }
                     },
                     newValue, FillTime)
                     .Link(gameObject());
}

void ProgressIndicator::OnDestroy() {
    _fillTween.Kill(false);
}

} // namespace clawline::game
