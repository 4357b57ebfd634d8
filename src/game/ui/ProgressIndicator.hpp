#pragma once
// A progress bar whose fill glides to each new value in a quarter of a second.
#include "engine/canvas/Slider.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace clawline::game {

class ProgressIndicator final : public engine::Component {
public:
    static constexpr float FillTime = 0.25f;

    explicit ProgressIndicator(engine::Slider* fillBarSlider = nullptr) : _fillBarSlider(fillBarSlider) {}

    // Completes the glide under way, then glides from there to the new value.
    void PlayFillTween(float newValue, bool isInstant);
    // Glides to the new value.
    void UpdateProgress(float newFillValue, bool isInstant) { PlayFillTween(newFillValue, isInstant); }
    // Glides back to empty.
    void ResetProgress() { PlayFillTween(0.f, false); }
    engine::Slider* FillBar() const noexcept { return _fillBarSlider.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::Slider> _fillBarSlider;
    engine::TweenHandle _fillTween;
};

} // namespace clawline::game
