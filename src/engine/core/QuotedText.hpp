#pragma once
// A name or value as an error message shows it: in double quotes. Built by appending, which also keeps GCC 12
// from a false overlap warning on `"\"" + text`.
#include <string>
#include <string_view>

namespace clawline::engine {

inline std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

} // namespace clawline::engine
