/*
 * Converts between numbers and text with the C library, adding checks and retries where strtod and
 * printf alone are too lenient or too long.
 */
#include "engine/core/NumberText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace clawline::engine {

std::optional<double> ParseDecimal(std::string_view text) {
    // strtod would also take leading blanks, "+1", "0x10", "inf" and "nan"; this filter turns them
    // away first.
    if (text.empty() || text.find_first_not_of("0123456789.eE-") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Text left over, as in "1.5.2", or an overflow such as "1e999" is refused.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string ShortestText(float value) {
    const bool everyday = std::fabs(value) >= 1e-4f && std::fabs(value) < 1e9f;
    char text[48];
    // Nine significant digits are enough for any float to read back exactly. 100 gives "1e+02" at
    // one and two digits, which is rejected for its exponent, then "100" at three.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const bool exponent = std::string_view(text).find('e') != std::string_view::npos;
        if (std::strtof(text, nullptr) == value && !(everyday && exponent)) {
            break;
        }
    }
    return text;
}

std::string FixedText(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace clawline::engine
