/*
 * Slides a column of option buttons out from under the settings button and back. A click flips the
 * flag in ToggleOptions, and PlayOptionsToggleAnimation builds one sequence from it for the gear
 * and the options together. The button is not interactable while that sequence plays.
 */
#include "game/ui/TarqSettingsButtonGroup.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

namespace clawline::game {

TarqSettingsButtonGroup::TarqSettingsButtonGroup(engine::Button* settingsButton,
                                                 engine::RectTransform* settingsButtonIcon,
                                                 std::vector<engine::RectTransform*> optionsButtons)
    : _settingsButton(settingsButton), _settingsButtonIcon(settingsButtonIcon) {
    for (engine::RectTransform* option : optionsButtons) {
        _optionsButtons.emplace_back(option);
    }
}

void TarqSettingsButtonGroup::Awake() {
    if (engine::Button* button = _settingsButton.Get()) {
        _clicked = button->Clicked.Subscribe([this] { ToggleOptions(); });
        if (const auto* rect = button->gameObject().GetComponent<engine::RectTransform>()) {
            // Part of the step between options; without a rect only the fixed spacing separates
            // them.
            _buttonHeight = rect->Size().y;
        }
    }
}

void TarqSettingsButtonGroup::ToggleOptions() {
    _areOptionsToggledOn = !_areOptionsToggledOn;
    PlayOptionsToggleAnimation();
}

void TarqSettingsButtonGroup::PlayOptionsToggleAnimation() {
    _optionsToggleSequence.Kill(false);
    const bool opening = _areOptionsToggledOn;
    // The callbacks hold this reference instead of the component, and check that the button still
    // exists.
    const engine::Ref<engine::Button> button = _settingsButton;
    engine::Sequence sequence = engine::Tweens::Sequence().Link(gameObject());
    sequence.OnStart([button] {
        if (engine::Button* alive = button.Get()) {
            alive->SetInteractable(false);
        }
    });
    if (engine::RectTransform* icon = _settingsButtonIcon.Get()) {
        // The turn is added to the current angle, so opening's -120 and closing's +120 cancel out
        // only if each runs to its end. This is why clicks are blocked meanwhile: a turn cut at
        // -60 and then closed would end at 60.
        sequence.Insert(0.f,
                        engine::Tween::LocalRotate(icon->transform(), {0.f, 0.f, opening ? -120.f : 120.f},
                                                   ToggleTime, engine::RotateMode::LocalAxisAdd)
                            .SetEase(engine::Ease::InOutSine));
    }
    // The gear and every option move together.
    for (std::size_t n = 0; n < _optionsButtons.size(); ++n) {
        engine::RectTransform* option = _optionsButtons[n].Get();
        // A missing option is skipped but its place still counts, leaving a gap in the column.
        if (!option) {
            continue;
        }
        // Counting from n + 1 puts the first option below the button, not on it. If spacing and
        // height add up to 100, the options open at -100, -200 and -300, and all close to 0.
        const float y = opening ? -static_cast<float>(n + 1) * (InterButtonsSpace + _buttonHeight) : 0.f;
        sequence.Insert(0.f,
                        engine::Tween::AnchorPosY(*option, y, ToggleTime).SetEase(engine::Ease::InOutSine));
    }
    sequence.OnComplete([button] {
        if (engine::Button* alive = button.Get()) {
            alive->SetInteractable(true);
        }
    });
    // Kept so that the next toggle or OnDestroy can stop it.
    _optionsToggleSequence = sequence;
}

void TarqSettingsButtonGroup::OnDestroy() {
    _optionsToggleSequence.Kill(false);
}

} // namespace clawline::game
