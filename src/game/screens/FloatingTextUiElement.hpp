#pragma once
// One short text over the game (a combo word, optionally with an icon) that rises, wobbles and fades, on real
// time so it plays on while the game is paused.
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/utils/UniformFloatSource.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace clawline::game {

class FloatingTextUiElement final : public engine::Component {
public:
    static constexpr float MinRise = 70.f;
    static constexpr float MaxRise = 150.f;
    // A light wobble: a long word swung further would sweep over the toys around it.
    static constexpr float ShakeStrength = 10.f;
    static constexpr int ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90.f;
    static constexpr float FadeLengthFactor = 1.2f;

    // What the template authors: its own rect, the optional icon, the label and a drop shadow under it that
    // takes the label's words and fades with it.
    struct Authored {
        engine::RectTransform* selfRect = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* text = nullptr;
        engine::Text* shadow = nullptr;
    };

    // Takes the authored parts.
    explicit FloatingTextUiElement(const Authored& authored);

    // The element's own rect, which the rise moves.
    engine::RectTransform* SelfRect() const noexcept { return _selfRect.Get(); }
    // The label with the words.
    engine::Text* Label() const noexcept { return _text.Get(); }
    // The icon beside the words (hidden unless a sprite is named).
    engine::Image* IconImage() const noexcept { return _icon.Get(); }

    // Sets the label's text, colour and size; the icon shows only when a sprite is named.
    void SetView(const std::string& text, float fontSize, glm::vec4 color,
                 const std::string& iconSprite = {});
    // Rises by 70 to 150 units and wobbles over `duration`, fading out over 1.2 times as long; then calls
    // `actionOnComplete` with the element.
    void FancyAnimate(float duration, std::function<void(FloatingTextUiElement&)> actionOnComplete);
    // Ends the rise, wobble and fade where they are, without calling their completion.
    void Stop() { KillTweens(); }
    // Restarts the element's randomness (the rise) from a seed.
    void SeedRandom(std::uint64_t seed) { _random = UniformFloatSource(seed); }

protected:
    void OnDestroy() override;

private:
    void KillTweens();

    engine::Ref<engine::RectTransform> _selfRect;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Text> _shadow;
    glm::vec4 _shadowColour{0.f};
    engine::TweenHandle _moveTween;
    engine::TweenHandle _rotationTween;
    engine::TweenHandle _colorTween;
    engine::TweenHandle _shadowTween;
    UniformFloatSource _random{1};
};

} // namespace clawline::game
