#pragma once
// The colour tags of labels: "<color=red>3</color> moves left" or "<color=#FFD700>gold</color>". Text is cut
// into runs of one colour. A tag that is unknown, malformed or never closed is shown as written, so a typo in
// a label shows up on screen instead of eating the text.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clawline::engine {

struct TextRun {
    std::string text;
    glm::vec4 color{1.f};

    bool operator==(const TextRun&) const = default;
};

// A colour by name (red, green, blue, yellow, white, black, orange, purple, cyan and the other basic web
// colours, any letter case) or as #RRGGBB / #RRGGBBAA; empty when it is neither.
std::optional<glm::vec4> ParseColor(std::string_view value);

// Cuts text into runs; text outside any tag takes `baseColor`, nested tags override the outer ones.
std::vector<TextRun> ParseColorTags(std::string_view text, glm::vec4 baseColor);

} // namespace clawline::engine
