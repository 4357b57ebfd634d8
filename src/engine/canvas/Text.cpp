/*
 * Holds a label's string and caches its colour runs, which are cut again on the first read after a
 * change.
 */
#include "engine/canvas/Text.hpp"

namespace clawline::engine {

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _runsValid = false;
    }
}

const std::vector<TextRun>& Text::Runs() const {
    // Untagged runs carry the label's colour, so a new colour also invalidates them.
    if (!_runsValid || _runsColor != Color()) {
        _runs = ParseColorTags(_text, Color());
        _runsColor = Color();
        _runsValid = true;
    }
    return _runs;
}

std::string Text::DisplayedText() const {
    std::string shown;
    for (const TextRun& run : Runs()) {
        shown += run.text;
    }
    return shown;
}

} // namespace clawline::engine
