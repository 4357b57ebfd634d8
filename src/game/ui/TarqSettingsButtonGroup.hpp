#pragma once
// A settings button whose option buttons fan out below it when pressed and fold back onto it when pressed
// again; the gear turns a third of a turn each way.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <vector>

namespace clawline::game {

class TarqSettingsButtonGroup final : public engine::Component {
public:
    static constexpr float InterButtonsSpace = 10.f;
    static constexpr float ToggleTime = 0.2f;

    TarqSettingsButtonGroup(engine::Button* settingsButton, engine::RectTransform* settingsButtonIcon,
                            std::vector<engine::RectTransform*> optionsButtons);

    // Flips the options open or shut.
    void ToggleOptions();
    bool AreOptionsToggledOn() const noexcept { return _areOptionsToggledOn; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayOptionsToggleAnimation();

    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::RectTransform> _settingsButtonIcon;
    std::vector<engine::Ref<engine::RectTransform>> _optionsButtons;
    float _buttonHeight = 0.f;
    bool _areOptionsToggledOn = false;
    engine::TweenHandle _optionsToggleSequence;
    engine::Subscription _clicked;
};

} // namespace clawline::game
