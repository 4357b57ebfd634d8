#pragma once
// A coloured shape or sprite on a canvas: panels, icons, buttons' backgrounds, and progress bars through the
// fill amount (filled from the left).
#include "engine/canvas/Graphic.hpp"
#include "engine/canvas/Rectangle.hpp"

#include <string>

namespace clawline::engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };

class Image final : public Graphic {
public:
    // The sprite drawn, by name; empty for a plain shape.
    const std::string& Sprite() const noexcept { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    ImageShape Shape() const noexcept { return _shape; }
    void SetShape(ImageShape shape) noexcept { _shape = shape; }
    // The corner radius of a rounded rectangle, in canvas units.
    float CornerRadius() const noexcept { return _cornerRadius; }
    void SetCornerRadius(float radius) noexcept { _cornerRadius = radius; }
    // How much of the image is drawn, from the left: 0 none, 1 all (clamped to 0..1).
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount) noexcept;
    // The part of the local rect that the fill amount draws.
    Rectangle FilledRect() const;

private:
    std::string _sprite;
    ImageShape _shape = ImageShape::Rectangle;
    float _cornerRadius = 0.f;
    float _fillAmount = 1.f;
};

} // namespace clawline::engine
