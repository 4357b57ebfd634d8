#pragma once
// Numbers as text with a point whatever the locale, for the command line and the texts the game shows. The
// browser build's standard library has no floating-point from_chars/to_chars, so both builds go through here.
#include <optional>
#include <string>
#include <string_view>

namespace clawline::engine {

// The whole text as a finite decimal number ("1.5", "-2", "3e2"); nothing for anything else (empty, blanks,
// a sign of '+', hexadecimal, trailing characters, out of range).
std::optional<double> ParseDecimal(std::string_view text);

// The shortest text that reads back as the same float, without an exponent for everyday magnitudes.
std::string ShortestText(float value);

// The value with exactly `decimals` digits after the point.
std::string FixedText(double value, int decimals);

} // namespace clawline::engine
