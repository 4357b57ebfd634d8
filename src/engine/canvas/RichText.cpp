/*
 * Cuts a label's string into runs of one colour in three passes. Tokenize splits it into literal
 * pieces and colour tags, MatchTags marks the tags that have a partner, and ParseColorTags walks
 * the tokens with a stack of colours. Tokens are views into the caller's string, so they must not
 * outlive it; the runs copy the text they keep. ParseColor also stands on its own for callers that
 * need a single colour.
 */
#include "engine/canvas/RichText.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace clawline::engine {
namespace {

// The casts to unsigned char are needed because std::tolower is undefined for negative values,
// which bytes outside ASCII give where char is signed.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The array size must match the number of entries: a spare slot would have an empty name, and
// ParseColor would then accept an empty value as black. Note that "green" is the half-bright
// 0x008000, while "lime" is the full 0x00ff00.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> NamedColors{{
    {"red", 0xff0000},       {"green", 0x008000},   {"blue", 0x0000ff},   {"yellow", 0xffff00},
    {"white", 0xffffff},     {"black", 0x000000},   {"orange", 0xffa500}, {"purple", 0x800080},
    {"cyan", 0x00ffff},      {"aqua", 0x00ffff},    {"brown", 0xa52a2a},  {"darkblue", 0x0000a0},
    {"fuchsia", 0xff00ff},   {"magenta", 0xff00ff}, {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"silver", 0xc0c0c0},  {"teal", 0x008080},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Starts from all ones, so six digits leave alpha at 1 and eight overwrite it. "FFD700" gives 255,
// 215 and 0, that is 1, 0.843 and 0. One bad digit rejects the whole value.
std::optional<glm::vec4> ParseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    glm::vec4 color(1.f);
    for (std::size_t channel = 0; channel * 2 < digits.size(); ++channel) {
        const int high = HexDigit(digits[channel * 2]);
        const int low = HexDigit(digits[channel * 2 + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        color[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.f;
    }
    return color;
}

// `source` keeps the tag exactly as typed, so an unmatched tag can be printed unchanged. `color`
// has meaning for Open tokens only, and `matched` stays false until MatchTags finds a partner.
struct Token {
    enum class Kind { Literal, Open, Close };
    Kind kind;
    std::string_view source;
    glm::vec4 color{1.f};
    bool matched = false;
};

std::string_view Unquote(std::string_view value) {
    // The length check stops a lone quote character from counting as both the opening and the
    // closing quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Reads a colour tag starting at the '<' at `at`; a kind of Literal means it is not one.
Token ReadTag(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) {
        return {Token::Kind::Literal, {}};
    }
    const std::string_view source = text.substr(at, end - at + 1);
    const std::string_view inside = source.substr(1, source.size() - 2);
    if (EqualsIgnoreCase(inside, "/color")) {
        return {Token::Kind::Close, source};
    }
    constexpr std::string_view prefix = "color=";
    // The strict comparison demands at least one character after the equals sign.
    if (inside.size() > prefix.size() && EqualsIgnoreCase(inside.substr(0, prefix.size()), prefix)) {
        if (const std::optional<glm::vec4> color = ParseColor(Unquote(inside.substr(prefix.size())))) {
            return {Token::Kind::Open, source, *color};
        }
    }
    return {Token::Kind::Literal, {}};
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t literalStart = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        Token tag = ReadTag(text, at);
        // A '<' that starts no tag stays in the current literal, because literalStart does not
        // move. The search goes on at the next character, so in "<<color=red>" the second '<' is
        // still recognised.
        if (tag.kind == Token::Kind::Literal) {
            continue;
        }
        if (at > literalStart) {
            tokens.push_back({Token::Kind::Literal, text.substr(literalStart, at - literalStart)});
        }
        tokens.push_back(tag);
        literalStart = at + tag.source.size();
        // The loop resumes at `at + 1`, so stepping back by one lets it find a tag that directly
        // follows this one.
        at = literalStart - 1;
    }
    if (literalStart < text.size()) {
        tokens.push_back({Token::Kind::Literal, text.substr(literalStart)});
    }
    return tokens;
}

// Pairs each closing tag with the nearest open one before it; whatever stays unpaired is shown as written.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            // In "<color=red>a<color=blue>b</color>" the closing tag pairs with blue, and the red
            // tag stays unmatched and is printed.
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

// Joins neighbouring pieces of equal colour, so an unmatched tag merges with the text around it
// instead of splitting the run.
void Append(std::vector<TextRun>& runs, std::string_view text, glm::vec4 color) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

} // namespace

std::optional<glm::vec4> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        return ParseHex(value.substr(1));
    }
    for (const auto& [name, rgb] : NamedColors) {
        if (EqualsIgnoreCase(name, value)) {
            return glm::vec4(static_cast<float>((rgb >> 16) & 0xff) / 255.f,
                             static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                             static_cast<float>(rgb & 0xff) / 255.f, 1.f);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseColorTags(std::string_view text, glm::vec4 baseColor) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The base colour stays at the bottom of the stack: MatchTags only marks a closing tag that
    // has its own opening tag before it, so pops never outnumber pushes and back() is valid.
    std::vector<glm::vec4> colors{baseColor};
    for (const Token& token : tokens) {
        if (token.matched && token.kind == Token::Kind::Open) {
            colors.push_back(token.color);
        } else if (token.matched && token.kind == Token::Kind::Close) {
            colors.pop_back();
        } else {
            Append(runs, token.source, colors.back());
        }
    }
    return runs;
}

} // namespace clawline::engine
