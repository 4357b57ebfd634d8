#pragma once
#include <string>

namespace clawline::game {

class StringExtensions {
public:
    // "hello  wORLD" -> "Hello  World": every word capitalised, the rest lower case, blanks kept as they are.
    static std::string ToFirstLettersUpper(const std::string& targetString);
};

} // namespace clawline::game
