/*
 * Turns integers into short display texts, abbreviated amounts and minute-second times, and limits
 * them to a range.
 */
#include "game/utils/IntegerExtensions.hpp"

#include "engine/core/NumberText.hpp"

#include <cstdint>
#include <cstdlib>

namespace clawline::game {

namespace {

std::string TwoDecimals(float value) {
    return engine::FixedText(value, 2);
}

void AppendTwoDigits(std::string& text, int value) {
    if (value <= 9) {
        text += '0';
    }
    text += std::to_string(value);
}

} // namespace

// Reused by each FormatToMmss call, which clears it first and returns a copy.
std::string IntegerExtensions::_formatToMmssStringBuilder;

std::string IntegerExtensions::AsAbbreviated(int targetInt) {
    // Widened so that the most negative int has an absolute value too.
    const std::int64_t m = std::llabs(static_cast<std::int64_t>(targetInt));
    std::string text;
    if (m < 1'000) {
        text = std::to_string(m);
    } else if (m < 1'000'000) {
        // 1500 becomes "1.50K".
        text = TwoDecimals(static_cast<float>(m) / 1'000.f) + "K";
    } else if (m < 1'000'000'000) {
        text = TwoDecimals(static_cast<float>(m) / 1'000'000.f) + "M";
    } else {
        text = TwoDecimals(static_cast<float>(m) / 1'000'000'000.f) + "B";
    }
    // The text was built from the absolute value, so the sign is put back here: -1500 gives
    // "-1.50K".
    return targetInt < 0 ? "-" + text : text;
}

std::string IntegerExtensions::FormatToMmss(int seconds) {
    // Division truncates toward zero, so a negative remainder takes one more minute off to keep
    // the rest within 0 to 59. 125 splits into 2 and 5, shown as "02 : 05"; -5 splits into -1 and
    // 55.
    const int minutes = seconds / 60 - (seconds % 60 < 0 ? 1 : 0);
    const int rest = seconds - minutes * 60;
    _formatToMmssStringBuilder.clear();
    AppendTwoDigits(_formatToMmssStringBuilder, minutes);
    _formatToMmssStringBuilder += " : ";
    AppendTwoDigits(_formatToMmssStringBuilder, rest);
    return _formatToMmssStringBuilder;
}

int IntegerExtensions::ClampBetween(int targetInt, int minValue, int maxValue) {
    // The upper bound is tested first, so it wins for a value above maxValue even if minValue is
    // larger still.
    if (targetInt > maxValue) {
        return maxValue;
    }
    if (targetInt < minValue) {
        return minValue;
    }
    return targetInt;
}

} // namespace clawline::game
