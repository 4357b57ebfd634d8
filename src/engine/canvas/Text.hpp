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

    // The text cut at its colour tags; untagged parts take the label's colour.
    const std::vector<TextRun>& Runs() const;
    // The text as shown, without the tags that were understood.
    std::string DisplayedText() const;

private:
    std::string _text;
    float _fontSize = 36.f;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    mutable std::vector<TextRun> _runs;
    mutable glm::vec4 _runsColor{-1.f};
    mutable bool _runsValid = false;
};

} // namespace clawline::engine
