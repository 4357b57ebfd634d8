/*
 * Drives one pooled text through a showing: SetView fills in words, colours and icon, then
 * FancyAnimate starts separate tweens for the rise, the wobble and the fades. SetView has to come
 * first, since it also undoes the transparency left by the previous fade. The completion of the
 * label's fade reports the end to the caller.
 */
#include "game/screens/FloatingTextUiElement.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

namespace clawline::game {

// The shadow's authored colour is kept because each fade takes the shadow's own alpha to zero, and
// SetView needs the original to restore it.
FloatingTextUiElement::FloatingTextUiElement(const Authored& authored)
    : _selfRect(authored.selfRect), _icon(authored.icon), _text(authored.text), _shadow(authored.shadow),
      _shadowColour(authored.shadow ? authored.shadow->Color() : glm::vec4(0.f)) {}

void FloatingTextUiElement::SetView(const std::string& text, float fontSize, glm::vec4 color,
                                    const std::string& iconSprite) {
    if (engine::Text* label = _text.Get()) {
        label->SetText(text);
        label->SetColor(color);
        label->SetFontSize(fontSize);
    }
    if (engine::Text* shadow = _shadow.Get()) {
        shadow->SetText(text);
        shadow->SetColor(_shadowColour);
        shadow->SetFontSize(fontSize);
    }
    if (engine::Image* icon = _icon.Get()) {
        icon->gameObject().SetActive(!iconSprite.empty());
        if (!iconSprite.empty()) {
            icon->SetSprite(iconSprite);
        }
    }
}

void FloatingTextUiElement::FancyAnimate(float duration,
                                         std::function<void(FloatingTextUiElement&)> actionOnComplete) {
    // The tweens of an earlier run would otherwise pull on the same rect and colours, and its
    // completion could still be called.
    KillTweens();
    engine::RectTransform* rect = _selfRect.Get();
    engine::Text* label = _text.Get();
    // Without a rect or a label nothing plays and the completion is not called.
    if (!rect || !label) {
        return;
    }
    // The random part spans 150 - 70 = 80 units, so a draw of 30 gives a rise of 100.
    const float rise = MinRise + _random.Range(MaxRise - MinRise);
    _moveTween = engine::Tween::AnchorPosY(*rect, rect->AnchoredPosition().y + rise, duration)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .Link(gameObject());
    _rotationTween = engine::Tween::ShakeRotation(transform(), duration, ShakeStrength, ShakeVibrato,
                                                  ShakeRandomness, true)
                         .SetUpdate(true)
                         .Link(gameObject());
    const engine::Ref<FloatingTextUiElement> self(this);
    // The fade carries the completion because it outlasts the movement: with a duration of 1
    // second the rise ends at 1 second and the fade at 1.2. The cubic ease keeps the word readable
    // for long, with only an eighth of the change done at half time.
    _colorTween = engine::Tween::Color(*label, glm::vec4(1.f, 1.f, 1.f, 0.f), duration * FadeLengthFactor)
                      .SetEase(engine::Ease::InCubic)
                      .SetUpdate(true)
                      .Link(gameObject())
                      .OnComplete([self, done = std::move(actionOnComplete)] {
                          if (FloatingTextUiElement* element = self.Get(); element && done) {
                              done(*element);
                          }
                      });
    if (engine::Text* shadow = _shadow.Get()) {
        _shadowTween = engine::Tween::Fade(*shadow, 0.f, duration * FadeLengthFactor)
                           .SetEase(engine::Ease::InCubic)
                           .SetUpdate(true)
                           .Link(gameObject());
    }
}

void FloatingTextUiElement::KillTweens() {
    _moveTween.Kill(false);
    _rotationTween.Kill(false);
    _colorTween.Kill(false);
    _shadowTween.Kill(false);
}

void FloatingTextUiElement::OnDestroy() {
    KillTweens();
}

} // namespace clawline::game
