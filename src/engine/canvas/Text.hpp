#pragma once
// A label on a canvas. Its text may carry colour tags; Runs() gives the pieces to draw, each in one colour.
#include "engine/canvas/Graphic.hpp"
#include "engine/canvas/RichText.hpp"

#include <string>
#include <vector>

namespace clawline::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    const std::string& GetText() const noexcept { return _text; }
    void SetText(std::string text);
    // The height of a line in canvas units.
    float FontSize() const noexcept { return _fontSize; }
    void SetFontSize(float size) noexcept { _fontSize = size; }
    TextAnchor Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor alignment) noexcept { _alignment = alignment; }
    // How much the letters are thickened (bold), in font sizes; 0 draws them as the font has them.
    float Weight() const noexcept { return _weight; }
    void SetWeight(float weight) noexcept { _weight = weight; }
    // An ink line around the letters, `width` in font sizes (0: none); it fades with the label's alpha.
    glm::vec4 OutlineColor() const noexcept { return _outlineColor; }
    float OutlineWidth() const noexcept { return _outlineWidth; }
    void SetOutline(glm::vec4 color, float width) noexcept {
        _outlineColor = color;
        _outlineWidth = width;
    }

    // The text cut at its colour tags; untagged parts take the label's colour.
    const std::vector<TextRun>& Runs() const;
    // The text as shown, without the tags that were understood.
    std::string DisplayedText() const;

private:
    std::string _text;
    float _fontSize = 36.f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    float _weight = 0.f;
    glm::vec4 _outlineColor{0.f};
    float _outlineWidth = 0.f;
    mutable std::vector<TextRun> _runs;
    mutable glm::vec4 _runsColor{-1.f};
    mutable bool _runsValid = false;
};

} // namespace clawline::engine
