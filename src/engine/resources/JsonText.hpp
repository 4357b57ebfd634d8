#pragma once
// Parsing JSON that comes from outside the program (assets, saves, scripts, outboxes). Walking a parsed value
// recurses (dumping it, comparing it), so anything nested deeper than a hand would write is refused while it
// is read, before it can exhaust the stack.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace clawline::engine {

// Deeper than any file we author or write; a hostile file of nested brackets stops here.
inline constexpr int MaxJsonDepth = 64;

// Parses `text`, or returns nothing and says why in `error` (the parser's message, or the depth exceeded).
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

} // namespace clawline::engine
